<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>LocalizedStrings</name>
    <message>
        <source>Usage: reelhaven [switches]</source>
        <translation>Uso: reelhaven [opciones]</translation>
    </message>
    <message>
        <source>Shows the Reelhaven service, or the page given with --url, in a window.</source>
        <translation>Muestra el servicio Reelhaven, o la página indicada con --url, en una ventana.</translation>
    </message>
    <message>
        <source>open this address instead of the start page</source>
        <translation>abrir esta dirección en lugar de la página de inicio</translation>
    </message>
    <message>
        <source>show the page in a toolkit window hosting a browser view (800 by 600)</source>
        <translation>mostrar la página en una ventana del toolkit que aloja una vista de navegador (800 por 600)</translation>
    </message>
    <message>
        <source>print the client&apos;s and the engine&apos;s versions</source>
        <translation>mostrar las versiones del cliente y del motor</translation>
    </message>
    <message>
        <source>print this list</source>
        <translation>mostrar esta lista</translation>
    </message>
    <message>
        <source>The engine&apos;s start-up switches:</source>
        <translation>Las opciones de inicio del motor:</translation>
    </message>
    <message>
        <source>keep the profile on disk in that folder (absolute); without it nothing is kept</source>
        <translation>guardar el perfil en disco en esa carpeta (absoluta); sin ella no se guarda nada</translation>
    </message>
    <message>
        <source>with --cache-path: keep session cookies too</source>
        <translation>con --cache-path: guardar también las cookies de sesión</translation>
    </message>
    <message>
        <source>the User-Agent of every request</source>
        <translation>el User-Agent de cada solicitud</translation>
    </message>
    <message>
        <source>the user interface locale, e.g. de or pt-BR</source>
        <translation>el idioma de la interfaz, p. ej. de o pt-BR</translation>
    </message>
    <message>
        <source>the languages pages are asked in, e.g. fr-CA,fr</source>
        <translation>los idiomas en que se piden las páginas, p. ej. fr-CA,fr</translation>
    </message>
    <message>
        <source>write the log to this file instead of stderr</source>
        <translation>escribir el registro en este archivo en lugar de stderr</translation>
    </message>
    <message>
        <source>verbose, info, warning, error (the default), fatal or disable</source>
        <translation>verbose, info, warning, error (predeterminado), fatal o disable</translation>
    </message>
    <message>
        <source>Chromium&apos;s DevTools endpoint on 127.0.0.1</source>
        <translation>el punto de acceso de DevTools de Chromium en 127.0.0.1</translation>
    </message>
    <message>
        <source>scale the window and the page together</source>
        <translation>escalar la ventana y la página a la vez</translation>
    </message>
    <message>
        <source>open the first window fullscreen (F11 leaves)</source>
        <translation>abrir la primera ventana a pantalla completa (F11 sale)</translation>
    </message>
    <message>
        <source>the Widevine module (libwidevinecdm.so) to use instead of the one Chrome or Firefox installed</source>
        <translation>el módulo Widevine (libwidevinecdm.so) que se usará en lugar del que instaló Chrome o Firefox</translation>
    </message>
    <message>
        <source>Any other switch is passed on to Chromium as given.</source>
        <translation>Cualquier otra opción se pasa a Chromium tal cual.</translation>
    </message>
</context>
<context>
    <name>ProtocolPromptQt</name>
    <message>
        <source>A frame of unknown origin</source>
        <translation>Un marco de origen desconocido</translation>
    </message>
    <message>
        <source>%1 wants to open a %2: link</source>
        <translation>%1 quiere abrir un enlace %2:</translation>
    </message>
    <message>
        <source>A frame of unknown origin in this page</source>
        <translation>Un marco de origen desconocido en esta página</translation>
    </message>
    <message>
        <source>%1 wants to open a %2: link with the application your desktop uses for it.</source>
        <translation>%1 quiere abrir un enlace %2: con la aplicación que tu escritorio usa para ello.</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
</context>
<context>
    <name>cef_engine::AutomaticDownloads</name>
    <message>
        <source>%1 wants to download several files</source>
        <translation>%1 quiere descargar varios archivos</translation>
    </message>
    <message>
        <source>A page of unknown origin</source>
        <translation>Una página de origen desconocido</translation>
    </message>
    <message>
        <source>%1 wants to download several files, one after another, without your click.</source>
        <translation>%1 quiere descargar varios archivos, uno tras otro, sin que hayas hecho clic.</translation>
    </message>
    <message>
        <source>Allow lets this site&apos;s downloads go on to the Save As dialog until the client ends; Block refuses them without asking again.</source>
        <translation>Permitir deja que las descargas de este sitio pasen al cuadro «Guardar como» hasta que se cierre el programa; Bloquear las rechaza sin volver a preguntar.</translation>
    </message>
    <message>
        <source>&amp;Allow</source>
        <translation>&amp;Permitir</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>&amp;Bloquear</translation>
    </message>
</context>
<context>
    <name>cef_engine::CrashPage</name>
    <message>
        <source>Its process was killed (signal %1), perhaps because the computer ran out of memory.</source>
        <translation>Su proceso fue finalizado (señal %1), quizá porque el equipo se quedó sin memoria.</translation>
    </message>
    <message>
        <source>Its process crashed (code %1).</source>
        <translation>Su proceso se bloqueó (código %1).</translation>
    </message>
    <message>
        <source>Its process ended unexpectedly (code %1).</source>
        <translation>Su proceso terminó de forma inesperada (código %1).</translation>
    </message>
    <message>
        <source>Page stopped</source>
        <translation>Página detenida</translation>
    </message>
    <message>
        <source>This page has stopped</source>
        <translation>Esta página se ha detenido</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Volver a cargar</translation>
    </message>
    <message>
        <source>Press Reload or F5 to load it again.</source>
        <translation>Pulsa «Volver a cargar» o F5 para cargarla de nuevo.</translation>
    </message>
</context>
<context>
    <name>cef_engine::DesktopNotifications</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>cef_engine::DownloadItemQt</name>
    <message>
        <source>Download</source>
        <translation>Descarga</translation>
    </message>
    <message>
        <source>The download of %1 was cancelled: no private folder for it could be made in %2 (%3).</source>
        <translation>Se canceló la descarga de %1: no se pudo crear una carpeta privada para ella en %2 (%3).</translation>
    </message>
    <message>
        <source>The download of %1 failed: %2</source>
        <translation>La descarga de %1 falló: %2</translation>
    </message>
    <message>
        <source>The download could not be saved as %1: %2</source>
        <translation>La descarga no se pudo guardar como %1: %2</translation>
    </message>
</context>
<context>
    <name>cef_engine::FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Buscar en la página</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Coincidencias</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Coincidencia anterior</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Coincidencia siguiente</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Cerrar la barra de búsqueda</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
</context>
<context>
    <name>cef_engine::FullscreenHint</name>
    <message>
        <source>Press F11 to exit full screen</source>
        <translation>Pulsa F11 para salir de la pantalla completa</translation>
    </message>
    <message>
        <source>This page is now full screen. Press Esc to exit full screen</source>
        <translation>Esta página está ahora en pantalla completa. Pulsa Esc para salir de la pantalla completa</translation>
    </message>
    <message>
        <source>%1 is now full screen. Press Esc to exit full screen</source>
        <translation>%1 está ahora en pantalla completa. Pulsa Esc para salir de la pantalla completa</translation>
    </message>
</context>
<context>
    <name>cef_engine::JsDialogQt</name>
    <message>
        <source>Leave site?</source>
        <translation>¿Salir del sitio?</translation>
    </message>
    <message>
        <source>Changes that you made may not be saved.</source>
        <translation>Es posible que no se guarden los cambios que hayas hecho.</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>This page says</source>
        <translation>Esta página dice</translation>
    </message>
    <message>
        <source>%1 says</source>
        <translation>%1 dice</translation>
    </message>
</context>
<context>
    <name>cef_engine::PermissionPromptQt</name>
    <message>
        <source>show notifications</source>
        <translation>mostrar notificaciones</translation>
    </message>
    <message>
        <source>know your location</source>
        <translation>conocer tu ubicación</translation>
    </message>
    <message>
        <source>use your microphone</source>
        <translation>usar tu micrófono</translation>
    </message>
    <message>
        <source>use your camera</source>
        <translation>usar tu cámara</translation>
    </message>
    <message>
        <source>use your camera and microphone</source>
        <translation>usar tu cámara y tu micrófono</translation>
    </message>
    <message>
        <source>%1 wants to %2</source>
        <translation>%1 quiere %2</translation>
    </message>
    <message>
        <source>&amp;Allow</source>
        <translation>&amp;Permitir</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>&amp;Bloquear</translation>
    </message>
</context>
<context>
    <name>cef_engine::SaveAsDialog</name>
    <message>
        <source>Save As — %1</source>
        <extracomment>The caption of a download&apos;s file dialog; %1 is the site that asked.</extracomment>
        <translation>Guardar como — %1</translation>
    </message>
    <message>
        <source>a page of unknown origin</source>
        <translation>una página de origen desconocido</translation>
    </message>
</context>
<context>
    <name>cef_engine::SignInDialogQt</name>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>The proxy %1 requires a user name and password.</source>
        <translation>El proxy %1 requiere un nombre de usuario y una contraseña.</translation>
    </message>
    <message>
        <source>%1 requires a user name and password.</source>
        <translation>%1 requiere un nombre de usuario y una contraseña.</translation>
    </message>
    <message>
        <source>It says: &quot;%1&quot;</source>
        <translation>El sitio dice: «%1»</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
</context>
<context>
    <name>cef_engine::WidevineNotice</name>
    <message>
        <source>This film needs Widevine, which this computer lacks. Installing Google Chrome or Firefox provides it, or start Reelhaven with --widevine-path=&lt;the file libwidevinecdm.so&gt;.</source>
        <translation>Esta película necesita Widevine, que falta en este equipo. Al instalar Google Chrome o Firefox lo obtienes; también puedes iniciar Reelhaven con --widevine-path=&lt;el archivo libwidevinecdm.so&gt;.</translation>
    </message>
    <message>
        <source>This film needs Widevine. The Widevine module at %1 could not be loaded.</source>
        <translation>Esta película necesita Widevine. No se pudo cargar el módulo Widevine de %1.</translation>
    </message>
</context>
</TS>
