<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>LocalizedStrings</name>
    <message>
        <source>Usage: reelhaven [switches]</source>
        <translation>Utilisation : reelhaven [options]</translation>
    </message>
    <message>
        <source>Shows the Reelhaven service, or the page given with --url, in a window.</source>
        <translation>Affiche le service Reelhaven, ou la page indiquée avec --url, dans une fenêtre.</translation>
    </message>
    <message>
        <source>open this address instead of the start page</source>
        <translation>ouvrir cette adresse au lieu de la page d&apos;accueil</translation>
    </message>
    <message>
        <source>show the page in a toolkit window hosting a browser view (800 by 600)</source>
        <translation>afficher la page dans une fenêtre de la boîte à outils contenant une vue de navigateur (800 sur 600)</translation>
    </message>
    <message>
        <source>print the client&apos;s and the engine&apos;s versions</source>
        <translation>afficher les versions du client et du moteur</translation>
    </message>
    <message>
        <source>print this list</source>
        <translation>afficher cette liste</translation>
    </message>
    <message>
        <source>The engine&apos;s start-up switches:</source>
        <translation>Les options de démarrage du moteur :</translation>
    </message>
    <message>
        <source>keep the profile on disk in that folder (absolute); without it nothing is kept</source>
        <translation>garder le profil sur le disque dans ce dossier (absolu) ; sans lui, rien n&apos;est gardé</translation>
    </message>
    <message>
        <source>with --cache-path: keep session cookies too</source>
        <translation>avec --cache-path : garder aussi les cookies de session</translation>
    </message>
    <message>
        <source>the User-Agent of every request</source>
        <translation>le User-Agent de chaque requête</translation>
    </message>
    <message>
        <source>the user interface locale, e.g. de or pt-BR</source>
        <translation>la langue de l&apos;interface, par ex. de ou pt-BR</translation>
    </message>
    <message>
        <source>the languages pages are asked in, e.g. fr-CA,fr</source>
        <translation>les langues demandées aux pages, par ex. fr-CA,fr</translation>
    </message>
    <message>
        <source>write the log to this file instead of stderr</source>
        <translation>écrire le journal dans ce fichier au lieu de stderr</translation>
    </message>
    <message>
        <source>verbose, info, warning, error (the default), fatal or disable</source>
        <translation>verbose, info, warning, error (par défaut), fatal ou disable</translation>
    </message>
    <message>
        <source>Chromium&apos;s DevTools endpoint on 127.0.0.1</source>
        <translation>le point d&apos;accès DevTools de Chromium sur 127.0.0.1</translation>
    </message>
    <message>
        <source>scale the window and the page together</source>
        <translation>mettre à l&apos;échelle la fenêtre et la page ensemble</translation>
    </message>
    <message>
        <source>open the first window fullscreen (F11 leaves)</source>
        <translation>ouvrir la première fenêtre en plein écran (F11 en sort)</translation>
    </message>
    <message>
        <source>the Widevine module (libwidevinecdm.so) to use instead of the one Chrome or Firefox installed</source>
        <translation>le module Widevine (libwidevinecdm.so) à utiliser au lieu de celui installé par Chrome ou Firefox</translation>
    </message>
    <message>
        <source>Any other switch is passed on to Chromium as given.</source>
        <translation>Toute autre option est transmise telle quelle à Chromium.</translation>
    </message>
</context>
<context>
    <name>ProtocolPromptQt</name>
    <message>
        <source>A frame of unknown origin</source>
        <translation>Un cadre d&apos;origine inconnue</translation>
    </message>
    <message>
        <source>%1 wants to open a %2: link</source>
        <translation>%1 veut ouvrir un lien %2:</translation>
    </message>
    <message>
        <source>A frame of unknown origin in this page</source>
        <translation>Un cadre d&apos;origine inconnue dans cette page</translation>
    </message>
    <message>
        <source>%1 wants to open a %2: link with the application your desktop uses for it.</source>
        <translation>%1 veut ouvrir un lien %2: avec l&apos;application que votre bureau utilise pour ce type de lien.</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
</context>
<context>
    <name>cef_engine::AutomaticDownloads</name>
    <message>
        <source>%1 wants to download several files</source>
        <translation>%1 veut télécharger plusieurs fichiers</translation>
    </message>
    <message>
        <source>A page of unknown origin</source>
        <translation>Une page d&apos;origine inconnue</translation>
    </message>
    <message>
        <source>%1 wants to download several files, one after another, without your click.</source>
        <translation>%1 veut télécharger plusieurs fichiers, l&apos;un après l&apos;autre, sans que vous ayez cliqué.</translation>
    </message>
    <message>
        <source>Allow lets this site&apos;s downloads go on to the Save As dialog until the client ends; Block refuses them without asking again.</source>
        <translation>Autoriser laisse les téléchargements de ce site passer à la boîte « Enregistrer sous » jusqu&apos;à la fermeture du programme ; Bloquer les refuse sans redemander.</translation>
    </message>
    <message>
        <source>&amp;Allow</source>
        <translation>&amp;Autoriser</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>&amp;Bloquer</translation>
    </message>
</context>
<context>
    <name>cef_engine::CrashPage</name>
    <message>
        <source>Its process was killed (signal %1), perhaps because the computer ran out of memory.</source>
        <translation>Son processus a été arrêté (signal %1), peut-être parce que l&apos;ordinateur manquait de mémoire.</translation>
    </message>
    <message>
        <source>Its process crashed (code %1).</source>
        <translation>Son processus a planté (code %1).</translation>
    </message>
    <message>
        <source>Its process ended unexpectedly (code %1).</source>
        <translation>Son processus s&apos;est arrêté de façon inattendue (code %1).</translation>
    </message>
    <message>
        <source>Page stopped</source>
        <translation>Page arrêtée</translation>
    </message>
    <message>
        <source>This page has stopped</source>
        <translation>Cette page s&apos;est arrêtée</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Press Reload or F5 to load it again.</source>
        <translation>Cliquez sur « Actualiser » ou appuyez sur F5 pour la charger à nouveau.</translation>
    </message>
</context>
<context>
    <name>cef_engine::DesktopNotifications</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
</context>
<context>
    <name>cef_engine::DownloadItemQt</name>
    <message>
        <source>Download</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>The download of %1 was cancelled: no private folder for it could be made in %2 (%3).</source>
        <translation>Le téléchargement de %1 a été annulé : aucun dossier privé n&apos;a pu être créé pour lui dans %2 (%3).</translation>
    </message>
    <message>
        <source>The download of %1 failed: %2</source>
        <translation>Le téléchargement de %1 a échoué : %2</translation>
    </message>
    <message>
        <source>The download could not be saved as %1: %2</source>
        <translation>Le téléchargement n&apos;a pas pu être enregistré sous %1 : %2</translation>
    </message>
</context>
<context>
    <name>cef_engine::FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Rechercher dans la page</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Résultat précédent</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Résultat suivant</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Fermer la barre de recherche</translation>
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
        <translation>Appuyez sur F11 pour quitter le mode plein écran</translation>
    </message>
    <message>
        <source>This page is now full screen. Press Esc to exit full screen</source>
        <translation>Cette page est maintenant en plein écran. Appuyez sur Échap pour quitter le mode plein écran</translation>
    </message>
    <message>
        <source>%1 is now full screen. Press Esc to exit full screen</source>
        <translation>%1 est maintenant en plein écran. Appuyez sur Échap pour quitter le mode plein écran</translation>
    </message>
</context>
<context>
    <name>cef_engine::JsDialogQt</name>
    <message>
        <source>Leave site?</source>
        <translation>Quitter le site ?</translation>
    </message>
    <message>
        <source>Changes that you made may not be saved.</source>
        <translation>Les modifications que vous avez apportées ne seront peut-être pas enregistrées.</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>This page says</source>
        <translation>Cette page indique</translation>
    </message>
    <message>
        <source>%1 says</source>
        <translation>%1 indique</translation>
    </message>
</context>
<context>
    <name>cef_engine::PermissionPromptQt</name>
    <message>
        <source>show notifications</source>
        <translation>afficher des notifications</translation>
    </message>
    <message>
        <source>know your location</source>
        <translation>connaître votre position</translation>
    </message>
    <message>
        <source>use your microphone</source>
        <translation>utiliser votre micro</translation>
    </message>
    <message>
        <source>use your camera</source>
        <translation>utiliser votre caméra</translation>
    </message>
    <message>
        <source>use your camera and microphone</source>
        <translation>utiliser votre caméra et votre micro</translation>
    </message>
    <message>
        <source>%1 wants to %2</source>
        <translation>%1 veut %2</translation>
    </message>
    <message>
        <source>&amp;Allow</source>
        <translation>&amp;Autoriser</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>&amp;Bloquer</translation>
    </message>
</context>
<context>
    <name>cef_engine::SaveAsDialog</name>
    <message>
        <source>Save As — %1</source>
        <extracomment>The caption of a download&apos;s file dialog; %1 is the site that asked.</extracomment>
        <translation>Enregistrer sous — %1</translation>
    </message>
    <message>
        <source>a page of unknown origin</source>
        <translation>une page d&apos;origine inconnue</translation>
    </message>
</context>
<context>
    <name>cef_engine::SignInDialogQt</name>
    <message>
        <source>Sign in</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>The proxy %1 requires a user name and password.</source>
        <translation>Le proxy %1 requiert un nom d&apos;utilisateur et un mot de passe.</translation>
    </message>
    <message>
        <source>%1 requires a user name and password.</source>
        <translation>%1 requiert un nom d&apos;utilisateur et un mot de passe.</translation>
    </message>
    <message>
        <source>It says: &quot;%1&quot;</source>
        <translation>Message du site : « %1 »</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
</context>
<context>
    <name>cef_engine::WidevineNotice</name>
    <message>
        <source>This film needs Widevine, which this computer lacks. Installing Google Chrome or Firefox provides it, or start Reelhaven with --widevine-path=&lt;the file libwidevinecdm.so&gt;.</source>
        <translation>Ce film a besoin de Widevine, absent de cet ordinateur. Installer Google Chrome ou Firefox le fournit ; vous pouvez aussi lancer Reelhaven avec --widevine-path=&lt;le fichier libwidevinecdm.so&gt;.</translation>
    </message>
    <message>
        <source>This film needs Widevine. The Widevine module at %1 could not be loaded.</source>
        <translation>Ce film a besoin de Widevine. Le module Widevine situé à %1 n&apos;a pas pu être chargé.</translation>
    </message>
</context>
</TS>
