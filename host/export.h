#pragma once
// What the shared libraries export. Everything is compiled with hidden symbol visibility,
// so a declaration belongs to a library's interface only when it carries its library's mark:
//
//   CTL_RT_EXPORT  libctlrt.so: the host interface (host/, whose code the runtime holds)
//                  and the runtime (runtime/)
//   CTL_QT_EXPORT  libctlqt.so: the Qt container's widgets (qthost::) and the form
//                  documents they load (doc::)
//
// A class with a virtual function defined in its library carries the mark itself (its
// vtable and type information then live in that library alone); an interface whose
// functions are all inline or pure carries none, and its out-of-line members are marked
// one by one. On ELF the same attribute serves the library and its users.

#define CTL_RT_EXPORT __attribute__((visibility("default")))
#define CTL_QT_EXPORT __attribute__((visibility("default")))
