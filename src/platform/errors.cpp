/*
 * Maps exceptions and system error codes onto the numbered errors a user sees, and shows them.
 * ThrowFileError turns an errno or error_code into a MarvoltError that carries the number and the
 * path. ErrorNumberOf and ErrorDescriptionOf read a number and a text back from any exception.
 * ReportError joins them with the procedure and owner into the standard message shown through
 * MsgBox. A lock not taken (ErrDataInUse) is the one case shown with its own text and a warning
 * icon.
 */
#include "platform/errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "platform/dialogs.h"
#include "platform/filelock.h"

namespace marvolt {

std::string ErrorDescription(int number) {
  switch (number) {
    case ErrOverflow: return "Overflow";
    case ErrOutOfMemory: return "Out of memory";
    case ErrSubscript: return "Subscript out of range";
    case ErrTypeMismatch: return "Type mismatch";
    case ErrBadFileName: return "Bad file name or number";
    case ErrFileNotFound: return "File not found";
    case ErrFileAlreadyOpen: return "File already open";
    case ErrDeviceIO: return "Device I/O error";
    case ErrDiskFull: return "Disk full";
    case ErrPermissionDenied: return "Permission denied";
    case ErrPathFileAccess: return "Path/File access error";
    case ErrPathNotFound: return "Path not found";
    case ErrDamagedRecord: return "Damaged record";
    case ErrDamagedFile: return "Damaged file";
    case ErrDataInUse: return kMsgDataInUse;
    // ErrUnexpected and any number outside the table land here.
    default: return "Unexpected failure";
  }
}

// Several errno values share a number: ENOSPC and EDQUOT both mean Disk full, and EACCES, EPERM
// and EROFS all mean Permission denied. Anything unlisted becomes 75, Path/File access error.
static int NumberForErrno(int e) {
  switch (e) {
    case ENOENT: return ErrFileNotFound;
    case ENOTDIR: return ErrPathNotFound;
    case ENOSPC:
    case EDQUOT: return ErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return ErrPermissionDenied;
    case EIO: return ErrDeviceIO;
    case ENAMETOOLONG:
    case EINVAL: return ErrBadFileName;
    default: return ErrPathFileAccess;
  }
}

void ThrowFileError(int errnoValue, const std::string& path) {
  int number = NumberForErrno(errnoValue);
  throw MarvoltError(number, ErrorDescription(number) + ": " + path);
}

void ThrowFileError(const std::error_code& ec, const std::string& path) {
  // Only these two categories hold errno values; a code from any other category gets the general
  // number 75 instead of being read as an errno.
  if (ec.category() == std::generic_category() || ec.category() == std::system_category())
    ThrowFileError(ec.value(), path);
  throw MarvoltError(ErrPathFileAccess, ErrorDescription(ErrPathFileAccess) + ": " + path);
}

int ErrorNumberOf(const std::exception& e) {
  // Checked before the standard types: a MarvoltError is also a runtime_error and keeps its own
  // number.
  if (auto* m = dynamic_cast<const MarvoltError*>(&e)) return m->number();
  if (auto* f = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
    return NumberForErrno(f->code().value());
  }
  if (dynamic_cast<const std::bad_alloc*>(&e)) return ErrOutOfMemory;
  if (dynamic_cast<const std::out_of_range*>(&e)) return ErrSubscript;
  if (dynamic_cast<const std::invalid_argument*>(&e)) return ErrTypeMismatch;
  if (dynamic_cast<const std::overflow_error*>(&e)) return ErrOverflow;
  return ErrUnexpected;
}

std::string ErrorDescriptionOf(const std::exception& e) {
  // A MarvoltError's text already holds the detail added when it was thrown, such as the path, so
  // it is shown unchanged.
  if (dynamic_cast<const MarvoltError*>(&e)) return e.what();
  int n = ErrorNumberOf(e);
  // An exception with no number of its own shows its own what() text rather than the bare
  // "Unexpected failure".
  if (n == ErrUnexpected) return e.what();
  return ErrorDescription(n);
}

std::string StandardErrorMessage(int number, std::string_view description, std::string_view procedure,
                                 std::string_view owner, Where where) {
  std::string s = "Error " + std::to_string(number) + " (" + std::string(description) +
                  ") in procedure " + std::string(procedure);
  // With Where::Form the owner is called a Form, giving for example "... in procedure Save of Form
  // frmMain".
  s += where == Where::Form ? " of Form " : " of Module ";
  s += owner;
  return s;
}

void ReportError(const std::exception& e, std::string_view procedure, std::string_view owner, Where where) {
  // Another writer at work is no fault of the program: the user is told plainly to try again.
  if (ErrorNumberOf(e) == ErrDataInUse) {
    MsgBox(ErrorDescription(ErrDataInUse), Buttons::OK, Icon::Warning);
    return;
  }
  // The Critical icon makes ConsoleDialogs count this message as an error, while the data-in-use
  // warning above is counted too because it uses Warning.
  MsgBox(StandardErrorMessage(ErrorNumberOf(e), ErrorDescriptionOf(e), procedure, owner, where),
         Buttons::OK, Icon::Critical);
}

}  // namespace marvolt
