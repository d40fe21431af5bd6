"""An xdg-activation token from a Wayland compositor, asked for as a
launcher asks before it starts a program (XDG_ACTIVATION_TOKEN): plain
libwayland-client through ctypes, with the two interfaces of the
xdg-activation-v1 protocol written out here."""

import ctypes as C


class _Message(C.Structure):
    _fields_ = [("name", C.c_char_p), ("signature", C.c_char_p),
                ("types", C.c_void_p)]


class _Interface(C.Structure):
    _fields_ = [("name", C.c_char_p), ("version", C.c_int),
                ("method_count", C.c_int), ("methods", C.POINTER(_Message)),
                ("event_count", C.c_int), ("events", C.POINTER(_Message))]


# No request or event here carries a typed object that libwayland must
# make a proxy of, so every argument's type may stay unnamed.
_NO_TYPES = (C.c_void_p * 4)()


def _messages(*pairs):
    array = (_Message * len(pairs))()
    for i, (name, signature) in enumerate(pairs):
        array[i] = _Message(name.encode(), signature.encode(),
                            C.cast(_NO_TYPES, C.c_void_p))
    return array


_ACTIVATION_METHODS = _messages(("destroy", ""),
                                ("get_activation_token", "n"),
                                ("activate", "so"))
_TOKEN_METHODS = _messages(("set_serial", "uo"), ("set_app_id", "s"),
                           ("set_surface", "o"), ("commit", ""),
                           ("destroy", ""))
_TOKEN_EVENTS = _messages(("done", "s"))
_ACTIVATION = _Interface(b"xdg_activation_v1", 1, 3, _ACTIVATION_METHODS, 0,
                         None)
_TOKEN = _Interface(b"xdg_activation_token_v1", 1, 5, _TOKEN_METHODS, 1,
                    _TOKEN_EVENTS)

_GLOBAL = C.CFUNCTYPE(None, C.c_void_p, C.c_void_p, C.c_uint32, C.c_char_p,
                      C.c_uint32)
_GLOBAL_REMOVE = C.CFUNCTYPE(None, C.c_void_p, C.c_void_p, C.c_uint32)
_DONE = C.CFUNCTYPE(None, C.c_void_p, C.c_void_p, C.c_char_p)
_DESTROY = 1  # WL_MARSHAL_FLAG_DESTROY


def activation_token(wayland_display, app_id="reelhaven"):
    """A fresh token of the compositor at `wayland_display` (a socket's
    path), or None where it offers no xdg-activation."""
    lib = C.CDLL("libwayland-client.so.0")
    lib.wl_display_connect.restype = C.c_void_p
    lib.wl_display_connect.argtypes = [C.c_char_p]
    lib.wl_proxy_marshal_flags.restype = C.c_void_p
    lib.wl_proxy_get_version.restype = C.c_uint32
    lib.wl_proxy_get_version.argtypes = [C.c_void_p]
    lib.wl_display_roundtrip.argtypes = [C.c_void_p]
    lib.wl_display_disconnect.argtypes = [C.c_void_p]
    lib.wl_proxy_add_listener.argtypes = [C.c_void_p, C.c_void_p, C.c_void_p]
    registry_interface = _Interface.in_dll(lib, "wl_registry_interface")

    display = lib.wl_display_connect(wayland_display.encode())
    if not display:
        raise RuntimeError(f"cannot connect to {wayland_display}")
    try:
        marshal = lib.wl_proxy_marshal_flags
        registry = marshal(C.c_void_p(display), C.c_uint32(1),
                           C.byref(registry_interface),
                           C.c_uint32(lib.wl_proxy_get_version(display)),
                           C.c_uint32(0), C.c_void_p(None))
        found = {}

        def on_global(data, proxy, name, interface, version):
            if interface == b"xdg_activation_v1":
                found["name"] = name

        callbacks = (_GLOBAL(on_global), _GLOBAL_REMOVE(lambda *a: None))
        listener = (C.c_void_p * 2)(*[C.cast(f, C.c_void_p)
                                      for f in callbacks])
        lib.wl_proxy_add_listener(registry, listener, None)
        lib.wl_display_roundtrip(display)
        if "name" not in found:
            return None
        activation = marshal(C.c_void_p(registry), C.c_uint32(0),
                             C.byref(_ACTIVATION), C.c_uint32(1),
                             C.c_uint32(0), C.c_uint32(found["name"]),
                             C.c_char_p(b"xdg_activation_v1"), C.c_uint32(1),
                             C.c_void_p(None))
        token = marshal(C.c_void_p(activation), C.c_uint32(1),
                        C.byref(_TOKEN), C.c_uint32(1), C.c_uint32(0),
                        C.c_void_p(None))
        got = {}

        def on_done(data, proxy, text):
            got["token"] = text.decode()

        done = _DONE(on_done)
        token_listener = (C.c_void_p * 1)(C.cast(done, C.c_void_p))
        lib.wl_proxy_add_listener(token, token_listener, None)
        marshal(C.c_void_p(token), C.c_uint32(1), None, C.c_uint32(1),
                C.c_uint32(0), C.c_char_p(app_id.encode()))
        marshal(C.c_void_p(token), C.c_uint32(3), None, C.c_uint32(1),
                C.c_uint32(0))
        lib.wl_display_roundtrip(display)
        marshal(C.c_void_p(token), C.c_uint32(4), None, C.c_uint32(1),
                C.c_uint32(_DESTROY))
        marshal(C.c_void_p(activation), C.c_uint32(0), None, C.c_uint32(1),
                C.c_uint32(_DESTROY))
        lib.wl_display_roundtrip(display)
        return got.get("token")
    finally:
        lib.wl_display_disconnect(display)
