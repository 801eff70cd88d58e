[Document]
Status=Show
From board=4
To board=9
Board 05=ffffffffffffffffffffffffff
Board 06=cccccccccccccccccccccccccc
Board 07=aafgkpmaffklpabfkkpmafgkpp
