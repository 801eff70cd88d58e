#pragma once
// Errors that reach the user.
//
// Expected conditions are shown with their own fixed texts and never come here. Everything else
// is a C++ exception, caught at the procedure a user action entered and reported once with the
// standard message built by StandardErrorMessage.
//
// Error numbers. Where a user of earlier club scoring programs would recognise a number we use it:
//     6  Overflow                  (a number too large for its field)
//     7  Out of memory
//     9  Subscript out of range    (an index outside its table)
//    13  Type mismatch             (text that should have been a number)
//    52  Bad file name or number
//    53  File not found
//    55  File already open         (a second report while one is being written)
//    57  Device I/O error
//    61  Disk full
//    70  Permission denied
//    75  Path/File access error
//    76  Path not found
// Our own numbers start at 1000:
//  1001  Damaged record            (a slot of the events file breaks the record's limits)
//  1002  Damaged file              (a data file that cannot be read as its format)
//  1003  Unexpected failure        (any other exception)
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace marvolt {

enum ErrorNumber : int {
  ErrOverflow = 6,
  ErrOutOfMemory = 7,
  ErrSubscript = 9,
  ErrTypeMismatch = 13,
  ErrBadFileName = 52,
  ErrFileNotFound = 53,
  ErrFileAlreadyOpen = 55,
  ErrDeviceIO = 57,
  ErrDiskFull = 61,
  ErrPermissionDenied = 70,
  ErrPathFileAccess = 75,
  ErrPathNotFound = 76,
  ErrDamagedRecord = 1001,
  ErrDamagedFile = 1002,
  ErrUnexpected = 1003,
};

// The description that goes with a number of the table above.
std::string ErrorDescription(int number);

// An exception that carries an error number and its description.
class MarvoltError : public std::runtime_error {
 public:
  MarvoltError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  explicit MarvoltError(int number) : MarvoltError(number, ErrorDescription(number)) {}
  int number() const { return number_; }

 private:
  int number_;
};

// A file operation failed: picks the number a user would recognise from the system error.
[[noreturn]] void ThrowFileError(const std::error_code& ec, const std::string& path);
[[noreturn]] void ThrowFileError(int errnoValue, const std::string& path);

// The number and description of any exception.
int ErrorNumberOf(const std::exception& e);
std::string ErrorDescriptionOf(const std::exception& e);

enum class Where { Module, Form };

// "Error 53 (File not found) in procedure LoadEvent of Module modEvents"
std::string StandardErrorMessage(int number, std::string_view description, std::string_view procedure,
                                 std::string_view owner, Where where);

// Shows the standard message for e through the dialogs service, with an OK button.
void ReportError(const std::exception& e, std::string_view procedure, std::string_view owner,
                 Where where = Where::Module);

// Runs f; an exception is reported with the standard message and Guarded returns false.
// Every entry point that a user action reaches runs its work through this.
template <class F>
bool Guarded(std::string_view procedure, std::string_view owner, Where where, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    ReportError(e, procedure, owner, where);
    return false;
  }
}

}  // namespace marvolt
