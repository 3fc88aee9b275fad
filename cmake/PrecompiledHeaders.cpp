// The source of the targets that hold the precompiled headers the other targets reuse
// (cmake/EntregaTarget.cmake): it needs nothing of its own.
