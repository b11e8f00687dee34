// The one source of the targets that make the libraries' shared precompiled
// headers (cmake/DomoraSetup.cmake): they compile nothing of their own.
