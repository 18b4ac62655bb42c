// kernel services of the layer: closing handles, the calling thread's last error, string length.
#pragma once

#include "win/types.h"

// The error codes that the layer's calls leave for GetLastError.
#define ERROR_SUCCESS 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_READ_FAULT 30L
#define ERROR_GEN_FAILURE 31L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INVALID_NAME 123L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_INVALID_ADDRESS 487L
#define ERROR_OPERATION_ABORTED 995L
#define ERROR_FILE_INVALID 1006L
#define ERROR_MAPPED_ALIGNMENT 1132L
#define ERROR_NOT_FOUND 1168L
// The platform's read of a pipe whose writer has closed. A pipe here ends with a read of no bytes,
// as a file does, so no call of the layer leaves this one.
#define ERROR_BROKEN_PIPE 109L
// The platform's read of a named pipe whose server has disconnected the reader (after sending all
// its data, as a server that serves clients in turn does). No call of the layer leaves it either.
#define ERROR_PIPE_NOT_CONNECTED 233L

// Closes a file, file mapping or thread handle. FALSE with ERROR_INVALID_HANDLE for any other
// value.
BOOL WINAPI CloseHandle(HANDLE object);

// The last error of the calling thread; each thread has its own.
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD error);

// The length of a NUL-terminated string in bytes; 0 for a null pointer.
int WINAPI lstrlenA(LPCSTR text);
