<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>ctlhost</name>
    <message>
        <source>run the built-in demonstration script</source>
        <translation>esegue lo script dimostrativo incorporato</translation>
    </message>
    <message>
        <source>takes no arguments (&apos;%1&apos;)</source>
        <translation>non accetta argomenti (&apos;%1&apos;)</translation>
    </message>
    <message>
        <source>the form designer: toolbox, properties, undo, run (F5), save (Ctrl+S)</source>
        <translation>il designer di form: casella degli strumenti, proprietà, annulla, esecuzione (F5), salvataggio (Ctrl+S)</translation>
    </message>
    <message>
        <source>a form document; without it, a new empty form</source>
        <translation>un documento di form; senza, un nuovo form vuoto</translation>
    </message>
    <message>
        <source>where Ctrl+S saves the form (default FORM; a new form asks)</source>
        <translation>dove Ctrl+S salva il form (predefinito FORM; per un nuovo form lo chiede)</translation>
    </message>
    <message>
        <source>select these controls when the window opens</source>
        <translation>seleziona questi controlli all&apos;apertura della finestra</translation>
    </message>
    <message>
        <source>write a picture of the window to PNGFILE and end (needs no display)</source>
        <translation>scrive un&apos;immagine della finestra in PNGFILE e termina (non serve un display)</translation>
    </message>
    <message>
        <source>more than one FORM (&apos;%1&apos;)</source>
        <translation>più di un FORM (&apos;%1&apos;)</translation>
    </message>
    <message>
        <source>no form document &apos;%1&apos;</source>
        <translation>nessun documento di form &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no display (DISPLAY and WAYLAND_DISPLAY are not set); the designer needs a window (--screenshot works without one)</source>
        <translation>nessun display (DISPLAY e WAYLAND_DISPLAY non sono impostate); il designer ha bisogno di una finestra (--screenshot funziona senza)</translation>
    </message>
    <message>
        <source>Form designer</source>
        <translation>Designer di form</translation>
    </message>
    <message>
        <source>the form has no control &apos;%1&apos; to select</source>
        <translation>il form non ha un controllo &apos;%1&apos; da selezionare</translation>
    </message>
    <message>
        <source>register a control server&apos;s classes</source>
        <translation>registra le classi di un server di controlli</translation>
    </message>
    <message>
        <source>the control server library</source>
        <translation>la libreria del server di controlli</translation>
    </message>
    <message>
        <source>remove a control server&apos;s classes</source>
        <translation>rimuove le classi di un server di controlli</translation>
    </message>
    <message>
        <source>the control server library, or where it was</source>
        <translation>la libreria del server di controlli, o dove si trovava</translation>
    </message>
    <message>
        <source>list the registered classes, one per line</source>
        <translation>elenca le classi registrate, una per riga</translation>
    </message>
    <message>
        <source>print a class&apos;s type information as JSON</source>
        <translation>stampa le informazioni di tipo di una classe in JSON</translation>
    </message>
    <message>
        <source>the class, by ProgID or class id</source>
        <translation>la classe, per ProgID o id di classe</translation>
    </message>
    <message>
        <source>also write the class&apos;s 16 x 15 toolbox picture as PNG</source>
        <translation>scrive anche l&apos;immagine 16 x 15 della classe per la casella degli strumenti in PNG</translation>
    </message>
    <message>
        <source>no LIB</source>
        <translation>nessuna LIB</translation>
    </message>
    <message>
        <source>more than one LIB (&apos;%1&apos;)</source>
        <translation>più di una LIB (&apos;%1&apos;)</translation>
    </message>
    <message>
        <source>no PROGID or CLSID</source>
        <translation>nessun PROGID o CLSID</translation>
    </message>
    <message>
        <source>more than one PROGID or CLSID (&apos;%1&apos;)</source>
        <translation>più di un PROGID o CLSID (&apos;%1&apos;)</translation>
    </message>
    <message>
        <source>render a form or a control to PNG (and SVG) off screen</source>
        <translation>disegna un form o un controllo in PNG (e SVG) fuori dallo schermo</translation>
    </message>
    <message>
        <source>a form document, or the ProgID or class id of one control</source>
        <translation>un documento di form, o il ProgID o l&apos;id di classe di un controllo</translation>
    </message>
    <message>
        <source>the PNG file to write</source>
        <translation>il file PNG da scrivere</translation>
    </message>
    <message>
        <source>also write the picture as SVG to FILE</source>
        <translation>scrive anche l&apos;immagine in SVG in FILE</translation>
    </message>
    <message>
        <source>the outer size in twips, of the control or of the form</source>
        <translation>la dimensione esterna in twip, del controllo o del form</translation>
    </message>
    <message>
        <source>--size &apos;%1&apos; is not WIDTHxHEIGHT in twips</source>
        <translation>--size &apos;%1&apos; non è LARGHEZZAxALTEZZA in twip</translation>
    </message>
    <message>
        <source>no FORM or PROGID</source>
        <translation>nessun FORM o PROGID</translation>
    </message>
    <message>
        <source>more than one FORM or PROGID (&apos;%1&apos;)</source>
        <translation>più di un FORM o PROGID (&apos;%1&apos;)</translation>
    </message>
    <message>
        <source>open a form (or the sample form) in a window, in run mode</source>
        <translation>apre un form (o il form di esempio) in una finestra, in modalità di esecuzione</translation>
    </message>
    <message>
        <source>a form document; without it, the sample form</source>
        <translation>un documento di form; senza, il form di esempio</translation>
    </message>
    <message>
        <source>close the window after MS milliseconds</source>
        <translation>chiude la finestra dopo MS millisecondi</translation>
    </message>
    <message>
        <source>no display (DISPLAY and WAYLAND_DISPLAY are not set); rendering the form to files instead</source>
        <translation>nessun display (DISPLAY e WAYLAND_DISPLAY non sono impostate); il form viene invece disegnato su file</translation>
    </message>
    <message>
        <source>--quit-after &apos;%1&apos; is not a number of milliseconds</source>
        <translation>--quit-after &apos;%1&apos; non è un numero di millisecondi</translation>
    </message>
    <message>
        <source>run a script on the headless host, JSON out</source>
        <translation>esegue uno script sull&apos;host senza interfaccia, uscita in JSON</translation>
    </message>
    <message>
        <source>the script; standard input for - or none</source>
        <translation>lo script; lo standard input per - o se manca</translation>
    </message>
    <message>
        <source>more than one FILE (&apos;%1&apos;)</source>
        <translation>più di un FILE (&apos;%1&apos;)</translation>
    </message>
    <message>
        <source>usage: ctlhost [--registry FILE] %1</source>
        <translation>uso: ctlhost [--registry FILE] %1</translation>
    </message>
    <message>
        <source>arguments:</source>
        <translation>argomenti:</translation>
    </message>
    <message>
        <source>options:</source>
        <translation>opzioni:</translation>
    </message>
    <message>
        <source>no %1</source>
        <translation>manca %1</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>mostra questo aiuto</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opzione sconosciuta &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 richiede un valore</translation>
    </message>
    <message>
        <source>the registry to create controls from and to register in, instead of the user&apos;s registry and the bundled one</source>
        <translation>il registro da cui creare i controlli e in cui registrare, al posto del registro dell&apos;utente e di quello incluso</translation>
    </message>
    <message>
        <source>print ctlhost&apos;s version</source>
        <translation>stampa la versione di ctlhost</translation>
    </message>
    <message>
        <source>usage: ctlhost [--registry FILE] COMMAND [ARG...]
       ctlhost COMMAND --help

options:
</source>
        <translation>uso: ctlhost [--registry FILE] COMANDO [ARG...]
     ctlhost COMANDO --help

opzioni:
</translation>
    </message>
    <message>
        <source>commands:</source>
        <translation>comandi:</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>comando sconosciuto &apos;%1&apos;</translation>
    </message>
    <message>
        <source>fix the controls&apos; time: HH:MM:SS or YYYY-MM-DD HH:MM:SS</source>
        <translation>fissa l&apos;ora dei controlli: HH:MM:SS o YYYY-MM-DD HH:MM:SS</translation>
    </message>
    <message>
        <source>the time the controls read as local: the computer&apos;s (local) or UTC + 1 hour, so that every zone shows its own time (zones); default: the form&apos;s</source>
        <translation>l&apos;ora che i controlli leggono come locale: quella del computer (local) o UTC + 1 ora, così che ogni fuso mostri la propria (zones); predefinita: quella del form</translation>
    </message>
    <message>
        <source>--time-reference &apos;%1&apos; is not local or zones</source>
        <translation>--time-reference &apos;%1&apos; non è local o zones</translation>
    </message>
    <message>
        <source>the PNG&apos;s device pixel ratio, 0.5 to 8 (2: high density)</source>
        <translation>il rapporto di pixel del dispositivo del PNG, da 0,5 a 8 (2: alta densità)</translation>
    </message>
    <message>
        <source>--time &apos;%1&apos; is not HH:MM:SS or YYYY-MM-DD HH:MM:SS</source>
        <translation>--time &apos;%1&apos; non è HH:MM:SS o YYYY-MM-DD HH:MM:SS</translation>
    </message>
    <message>
        <source>--pixel-ratio &apos;%1&apos; is not a number from 0.5 to 8</source>
        <translation>--pixel-ratio &apos;%1&apos; non è un numero da 0,5 a 8</translation>
    </message>
    <message numerus="yes">
        <source>%1 no longer exists; removed %n entries of it from %2</source>
        <translation>
            <numerusform>%1 non esiste più; rimossa %n sua voce da %2</numerusform>
            <numerusform>%1 non esiste più; rimosse %n sue voci da %2</numerusform>
        </translation>
    </message>
    <message>
        <source>with no display, the PNG to write (with neither --png nor --svg, out/FORMNAME.png and .svg)</source>
        <translation>senza display, il PNG da scrivere (senza --png né --svg, out/NOMEFORM.png e .svg)</translation>
    </message>
    <message>
        <source>with no display, the SVG to write</source>
        <translation>senza display, l&apos;SVG da scrivere</translation>
    </message>
</context>
<context>
    <name>qthost::Arrangement</name>
    <message>
        <source>Align &amp;Left</source>
        <translation>Allinea a &amp;sinistra</translation>
    </message>
    <message>
        <source>Align &amp;Right</source>
        <translation>Allinea a &amp;destra</translation>
    </message>
    <message>
        <source>Align &amp;Top</source>
        <translation>Allinea in &amp;alto</translation>
    </message>
    <message>
        <source>Align &amp;Bottom</source>
        <translation>Allinea in &amp;basso</translation>
    </message>
    <message>
        <source>Make Same &amp;Size</source>
        <translation>Stessa di&amp;mensione</translation>
    </message>
</context>
<context>
    <name>qthost::ClassCatalog</name>
    <message>
        <source>class &apos;%1&apos; gives no type information</source>
        <translation>la classe &apos;%1&apos; non fornisce informazioni di tipo</translation>
    </message>
</context>
<context>
    <name>qthost::CodePane</name>
    <message>
        <source>Find in the code</source>
        <translation>Trova nel codice</translation>
    </message>
    <message>
        <source>Edit the code</source>
        <translation>Modifica il codice</translation>
    </message>
    <message>
        <source>Add a handler</source>
        <translation>Aggiungi un gestore</translation>
    </message>
</context>
<context>
    <name>qthost::ColorEditor</name>
    <message>
        <source>Choose colour...</source>
        <translation>Scegli colore...</translation>
    </message>
    <message>
        <source>System colours</source>
        <translation>Colori di sistema</translation>
    </message>
    <message>
        <source>System colour %1</source>
        <translation>Colore di sistema %1</translation>
    </message>
</context>
<context>
    <name>qthost::ControlObject</name>
    <message>
        <source>%1 is no longer on the form</source>
        <translation>%1 non è più sul modulo</translation>
    </message>
    <message>
        <source>%1.%2 failed: %3</source>
        <translation>%1.%2 non riuscito: %3</translation>
    </message>
    <message>
        <source>%1.Name cannot be changed while the form runs</source>
        <translation>%1.Name non si può cambiare mentre il modulo è in esecuzione</translation>
    </message>
    <message>
        <source>%1 has no property %2</source>
        <translation>%1 non ha la proprietà %2</translation>
    </message>
</context>
<context>
    <name>qthost::ControlWidget</name>
    <message>
        <source>a control widget needs a QApplication</source>
        <translation>un widget di controllo richiede una QApplication</translation>
    </message>
    <message>
        <source>no control to attach</source>
        <translation>nessun controllo da collegare</translation>
    </message>
    <message>
        <source>siting the control failed with %1</source>
        <translation>il collocamento del controllo è fallito con %1</translation>
    </message>
    <message>
        <source>%1 failed with %2</source>
        <translation>%1 è fallito con %2</translation>
    </message>
    <message>
        <source>loading its properties</source>
        <translation>il caricamento delle sue proprietà</translation>
    </message>
    <message>
        <source>initialising its properties</source>
        <translation>l&apos;inizializzazione delle sue proprietà</translation>
    </message>
    <message>
        <source>no control to save</source>
        <translation>nessun controllo da salvare</translation>
    </message>
    <message>
        <source>saving &apos;%1&apos; failed with %2</source>
        <translation>il salvataggio di &apos;%1&apos; è fallito con %2</translation>
    </message>
    <message>
        <source>a control widget</source>
        <translation>un widget di controllo</translation>
    </message>
    <message>
        <source>control widget &apos;%1&apos;</source>
        <translation>widget di controllo &apos;%1&apos;</translation>
    </message>
    <message>
        <source> in &apos;%1&apos;</source>
        <translation> in &apos;%1&apos;</translation>
    </message>
    <message>
        <source>its first layout failed with %1</source>
        <translation>la sua prima disposizione è fallita con %1</translation>
    </message>
</context>
<context>
    <name>qthost::DesignCanvas</name>
    <message>
        <source>Move</source>
        <translation>Sposta</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Ridimensiona</translation>
    </message>
    <message>
        <source>%1: left %2, top %3, width %4, height %5 twips (%6, %7, %8 x %9 pixels)</source>
        <translation>%1: sinistra %2, alto %3, larghezza %4, altezza %5 twip (%6, %7, %8 x %9 pixel)</translation>
    </message>
    <message numerus="yes">
        <source>, %n more selected</source>
        <translation>
            <numerusform>, %n altro selezionato</numerusform>
            <numerusform>, altri %n selezionati</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qthost::DesignEditor</name>
    <message>
        <source>Place %1</source>
        <translation>Colloca %1</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Sposta</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Ridimensiona</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>Porta in primo piano</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>Porta in secondo piano</translation>
    </message>
    <message>
        <source>nothing is selected</source>
        <translation>non è selezionato nulla</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Taglia</translation>
    </message>
    <message>
        <source>the clipboard holds no controls</source>
        <translation>gli appunti non contengono controlli</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplica</translation>
    </message>
    <message>
        <source>no control to rename</source>
        <translation>nessun controllo da rinominare</translation>
    </message>
    <message>
        <source>cannot rename &apos;%1&apos; to &apos;%2&apos;: %3</source>
        <translation>impossibile rinominare &apos;%1&apos; in &apos;%2&apos;: %3</translation>
    </message>
    <message>
        <source>no control to change</source>
        <translation>nessun controllo da modificare</translation>
    </message>
    <message>
        <source>%1 refused %2: %3</source>
        <translation>%1 ha rifiutato %2: %3</translation>
    </message>
    <message>
        <source>the form has no property &apos;%1&apos;</source>
        <translation>il form non ha la proprietà &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>qthost::DesignForm</name>
    <message>
        <source>Font must be a font with a name and a size</source>
        <translation>Font deve essere un carattere con un nome e una dimensione</translation>
    </message>
    <message>
        <source>BackColor must be a colour: a plain colour or a system colour 0 to 30</source>
        <translation>BackColor deve essere un colore: un colore semplice o un colore di sistema da 0 a 30</translation>
    </message>
    <message>
        <source>the form has no property &apos;%1&apos;</source>
        <translation>il form non ha la proprietà &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 must be a number of twips from 0 to %2</source>
        <translation>%1 deve essere un numero di twip da 0 a %2</translation>
    </message>
    <message>
        <source>%1 of %2 twips is more than the designer shows (%3 pixels, %4 twips)</source>
        <translation>%1 di %2 twip è più di quanto il designer mostri (%3 pixel, %4 twip)</translation>
    </message>
</context>
<context>
    <name>qthost::DesignerWindow</name>
    <message>
        <source>Form documents (*.json);;All files (*)</source>
        <translation>Documenti di form (*.json);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Modifiche non salvate</translation>
    </message>
    <message>
        <source>Form designer</source>
        <translation>Designer di form</translation>
    </message>
    <message>
        <source>Save the form as</source>
        <translation>Salva il form come</translation>
    </message>
    <message>
        <source>Open a form</source>
        <translation>Apri un form</translation>
    </message>
    <message>
        <source>Recover unsaved edits</source>
        <translation>Recupera le modifiche non salvate</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Ripristina</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Scarta</translation>
    </message>
    <message>
        <source>Toolbox</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Oggetti</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Eventi</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuovo</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Apri...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Apri &amp;recenti</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salva</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Salva &amp;come...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Ripeti</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Taglia</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copia</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Incolla</translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation>&amp;Duplica</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Re&amp;name...</source>
        <translation>Rino&amp;mina...</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleziona t&amp;utto</translation>
    </message>
    <message>
        <source>Se&amp;ttings...</source>
        <translation>Imp&amp;ostazioni...</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormato</translation>
    </message>
    <message>
        <source>Bring to &amp;Front</source>
        <translation>Porta in &amp;primo piano</translation>
    </message>
    <message>
        <source>Send to Bac&amp;k</source>
        <translation>Porta in se&amp;condo piano</translation>
    </message>
    <message>
        <source>Show &amp;Grid</source>
        <translation>Mostra &amp;griglia</translation>
    </message>
    <message>
        <source>S&amp;nap to Grid</source>
        <translation>Aggancia alla g&amp;riglia</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Esegui</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Avvia</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Ferma</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Progettazione</translation>
    </message>
    <message>
        <source>%1 has unsaved changes. Save them first?</source>
        <translation>%1 ha modifiche non salvate. Salvarle prima?</translation>
    </message>
    <message>
        <source>The form was not opened.
%1</source>
        <translation>Il form non è stato aperto.
%1</translation>
    </message>
    <message>
        <source>The form was not saved to %1: %2</source>
        <translation>Il form non è stato salvato in %1: %2</translation>
    </message>
    <message>
        <source>The form was not saved; the file is as it was.
%1</source>
        <translation>Il form non è stato salvato; il file è rimasto com&apos;era.
%1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Salvato %1</translation>
    </message>
    <message>
        <source>The edits are not journalled for recovery: %1</source>
        <translation>Le modifiche non vengono registrate per il recupero: %1</translation>
    </message>
    <message>
        <source>The designer did not close cleanly while %1 had edits that were not saved (journalled %2). Restore them?</source>
        <translation>Il designer non si è chiuso correttamente mentre %1 aveva modifiche non salvate (registrate %2). Ripristinarle?</translation>
    </message>
    <message>
        <source>The edits were not restored.
%1</source>
        <translation>Le modifiche non sono state ripristinate.
%1</translation>
    </message>
    <message>
        <source>Restored the unsaved edits of %1</source>
        <translation>Ripristinate le modifiche non salvate di %1</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 non c&apos;è più.</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>senza titolo</translation>
    </message>
    <message>
        <source>%1[*] - %2 - ctlhost design</source>
        <translation>%1[*] - %2 - ctlhost design</translation>
    </message>
    <message>
        <source>The form cannot run: %1</source>
        <translation>Il form non può essere eseguito: %1</translation>
    </message>
    <message>
        <source>Running; Shift+F5 or closing the window ends the run</source>
        <translation>In esecuzione; Maiusc+F5 o la chiusura della finestra terminano l&apos;esecuzione</translation>
    </message>
    <message>
        <source>Back in design</source>
        <translation>Di nuovo in progettazione</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>Go to a property</source>
        <translation>Vai a una proprietà</translation>
    </message>
    <message>
        <source>&amp;Property:</source>
        <translation>&amp;Proprietà:</translation>
    </message>
    <message>
        <source>Go to the Toolbo&amp;x</source>
        <translation>Vai alla casella degli stru&amp;menti</translation>
    </message>
    <message>
        <source>Go to a &amp;Property...</source>
        <translation>Vai a una &amp;proprietà...</translation>
    </message>
    <message>
        <source>The property sheet lists no property &apos;%1&apos; that can be set</source>
        <translation>La finestra delle proprietà non elenca nessuna proprietà &apos;%1&apos; impostabile</translation>
    </message>
    <message>
        <source>Go to the &amp;Form</source>
        <translation>Vai al &amp;form</translation>
    </message>
    <message>
        <source>&amp;Tab Order</source>
        <translation>Ordine di &amp;tabulazione</translation>
    </message>
    <message>
        <source>Tab order: click the controls, or Tab to each and press Return, in the order they take the focus; Escape ends</source>
        <translation>Ordine di tabulazione: fai clic sui controlli, o raggiungi ciascuno con Tab e premi Invio, nell&apos;ordine in cui prendono il focus; Esc termina</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visualizza</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>&amp;Riduci</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>Dimensioni &amp;effettive</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>(code)</source>
        <translation>(codice)</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Codice</translation>
    </message>
    <message>
        <source>&amp;Code</source>
        <translation>&amp;Codice</translation>
    </message>
</context>
<context>
    <name>qthost::DialogProvider</name>
    <message>
        <source>Colour</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Carattere</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Immagini (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
</context>
<context>
    <name>qthost::EditCommands</name>
    <message>
        <source>Rename %1 to %2</source>
        <translation>Rinomina %1 in %2</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translation>Imposta %1</translation>
    </message>
    <message>
        <source>Set the form&apos;s %1</source>
        <translation>Imposta %1 del form</translation>
    </message>
</context>
<context>
    <name>qthost::EventLog</name>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Controllo</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
</context>
<context>
    <name>qthost::FormCode</name>
    <message>
        <source>stopped: the code ran for more than %1 ms</source>
        <translation>fermato: il codice è stato eseguito per più di %1 ms</translation>
    </message>
    <message>
        <source>stopped: the code took more than %1 MiB of memory</source>
        <translation>fermato: il codice ha occupato più di %1 MiB di memoria</translation>
    </message>
    <message>
        <source>stopped: the handler ran for more than %1 ms</source>
        <translation>fermato: il gestore è stato eseguito per più di %1 ms</translation>
    </message>
    <message>
        <source>stopped: the handler took more than %1 MiB of memory</source>
        <translation>fermato: il gestore ha occupato più di %1 MiB di memoria</translation>
    </message>
    <message>
        <source>more than %1 timers at once</source>
        <translation>più di %1 timer contemporaneamente</translation>
    </message>
</context>
<context>
    <name>qthost::FormItems</name>
    <message>
        <source>&apos;%1&apos; is not a control of the form</source>
        <translation>&apos;%1&apos; non è un controllo del form</translation>
    </message>
</context>
<context>
    <name>qthost::FormObject</name>
    <message>
        <source>the form already has a control named %1</source>
        <translation>il modulo ha già un controllo chiamato %1</translation>
    </message>
    <message>
        <source>adding %1 (%2) failed: %3</source>
        <translation>aggiunta di %1 (%2) non riuscita: %3</translation>
    </message>
</context>
<context>
    <name>qthost::FormWidget</name>
    <message>
        <source>the form already has a control named &apos;%1&apos;</source>
        <translation>il form ha già un controllo di nome &apos;%1&apos;</translation>
    </message>
    <message>
        <source>control &apos;%1&apos; (%2): %3</source>
        <translation>controllo &apos;%1&apos; (%2): %3</translation>
    </message>
    <message>
        <source>%1: %2 of %3 twips is outside what a form can show (%4 to %5 twips)</source>
        <translation>%1: %2 di %3 twip è fuori da ciò che un form può mostrare (da %4 a %5 twip)</translation>
    </message>
    <message>
        <source>the form</source>
        <translation>il form</translation>
    </message>
    <message>
        <source>control &apos;%1&apos;</source>
        <translation>controllo &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 is %2x%3 pixels on this screen, more than the limit of %4 pixels of one shown form or control</source>
        <translation>%1 misura %2x%3 pixel su questo schermo, più del limite di %4 pixel di un form o di un controllo mostrato</translation>
    </message>
</context>
<context>
    <name>qthost::Naming</name>
    <message>
        <source>the form already has a control named &apos;%1&apos;</source>
        <translation>il form ha già un controllo di nome &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>qthost::ObjectList</name>
    <message>
        <source>Filter by name or class</source>
        <translation>Filtra per nome o classe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Classe</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>nascosto</translation>
    </message>
    <message>
        <source>off the form</source>
        <translation>fuori dal form</translation>
    </message>
    <message>
        <source>partly off the form</source>
        <translation>in parte fuori dal form</translation>
    </message>
</context>
<context>
    <name>qthost::PlaceholderWidget</name>
    <message>
        <source>%1
%2
(not available)</source>
        <translation>%1
%2
(non disponibile)</translation>
    </message>
</context>
<context>
    <name>qthost::PropertyEditors</name>
    <message>
        <source>True</source>
        <translation>Vero</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falso</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number</source>
        <translation>&apos;%1&apos; non è un numero</translation>
    </message>
    <message>
        <source>%1, %2 pt</source>
        <translation>%1, %2 pt</translation>
    </message>
    <message>
        <source>, bold</source>
        <translation>, grassetto</translation>
    </message>
    <message>
        <source>, italic</source>
        <translation>, corsivo</translation>
    </message>
    <message>
        <source>, underline</source>
        <translation>, sottolineato</translation>
    </message>
    <message>
        <source>, strikethrough</source>
        <translation>, barrato</translation>
    </message>
    <message>
        <source>From file...</source>
        <translation>Da file...</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuna</translation>
    </message>
    <message>
        <source>Picture, %1 x %2</source>
        <translation>Immagine, %1 x %2</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(nessuna)</translation>
    </message>
</context>
<context>
    <name>qthost::PropertyList</name>
    <message>
        <source>The text in the form&apos;s title bar.</source>
        <translation>Il testo nella barra del titolo del form.</translation>
    </message>
    <message>
        <source>The form&apos;s width in twips (1440 to an inch).</source>
        <translation>La larghezza del form in twip (1440 per pollice).</translation>
    </message>
    <message>
        <source>The form&apos;s height in twips (1440 to an inch).</source>
        <translation>L&apos;altezza del form in twip (1440 per pollice).</translation>
    </message>
    <message>
        <source>The font the form&apos;s controls see as their ambient font.</source>
        <translation>Il carattere che i controlli del form vedono come carattere d&apos;ambiente.</translation>
    </message>
    <message>
        <source>The colour behind the form&apos;s controls.</source>
        <translation>Il colore dietro i controlli del form.</translation>
    </message>
</context>
<context>
    <name>qthost::PropertySheet</name>
    <message>
        <source>, read only</source>
        <translation>, sola lettura</translation>
    </message>
    <message>
        <source>, write only</source>
        <translation>, sola scrittura</translation>
    </message>
    <message>
        <source>Sort by name; off: in the control&apos;s own order</source>
        <translation>Ordina per nome; disattivato: nell&apos;ordine del controllo</translation>
    </message>
    <message>
        <source>Filter properties</source>
        <translation>Filtra le proprietà</translation>
    </message>
    <message>
        <source>%1 (form)</source>
        <translation>%1 (form)</translation>
    </message>
    <message>
        <source>No selection</source>
        <translation>Nessuna selezione</translation>
    </message>
    <message>
        <source>%1 did not take the value</source>
        <translation>%1 non ha accettato il valore</translation>
    </message>
    <message numerus="yes">
        <source>%n controls (%1)</source>
        <translation>
            <numerusform>%n controllo (%1)</numerusform>
            <numerusform>%n controlli (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n controls</source>
        <translation>
            <numerusform>%n controllo</numerusform>
            <numerusform>%n controlli</numerusform>
        </translation>
    </message>
    <message>
        <source>not saved with the form; set it from the form&apos;s code</source>
        <translation>non salvata con il form; impostala dal codice del form</translation>
    </message>
    <message>
        <source>in twips (1440 to an inch), on the form&apos;s scale; the pixels beside</source>
        <translation>in twip (1440 per pollice), nella scala del form; accanto i pixel</translation>
    </message>
    <message>
        <source>The form&apos;s name in the document.</source>
        <translation>Il nome del form nel documento.</translation>
    </message>
    <message>
        <source>The control&apos;s name on the form.</source>
        <translation>Il nome del controllo nel form.</translation>
    </message>
    <message>
        <source>The distance from the form&apos;s left edge, %1.</source>
        <translation>La distanza dal bordo sinistro del form, %1.</translation>
    </message>
    <message>
        <source>The distance from the form&apos;s top edge, %1.</source>
        <translation>La distanza dal bordo superiore del form, %1.</translation>
    </message>
    <message>
        <source>The control&apos;s width, %1.</source>
        <translation>La larghezza del controllo, %1.</translation>
    </message>
    <message>
        <source>The control&apos;s height, %1.</source>
        <translation>L&apos;altezza del controllo, %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n px</source>
        <translation>
            <numerusform>%n px</numerusform>
            <numerusform>%n px</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qthost::RecoveryJournal</name>
    <message>
        <source>The recovery folder %1 cannot be made.</source>
        <translation>Impossibile creare la cartella di recupero %1.</translation>
    </message>
</context>
<context>
    <name>qthost::RenameDialog</name>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>New name of &apos;%1&apos;:</source>
        <translation>Nuovo nome di &apos;%1&apos;:</translation>
    </message>
</context>
<context>
    <name>qthost::RunWindow</name>
    <message>
        <source>the running form</source>
        <translation>il form in esecuzione</translation>
    </message>
    <message>
        <source>%1 [running]</source>
        <translation>%1 [in esecuzione]</translation>
    </message>
</context>
<context>
    <name>qthost::SampleForm</name>
    <message>
        <source>%1: writing %2 failed with %3</source>
        <translation>%1: la scrittura di %2 è fallita con %3</translation>
    </message>
</context>
<context>
    <name>qthost::SettingsDialog</name>
    <message>
        <source>Designer settings</source>
        <translation>Impostazioni del designer</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Grid size:</source>
        <translation>Dimensione della &amp;griglia:</translation>
    </message>
</context>
<context>
    <name>qthost::SystemColors</name>
    <message>
        <source>Scroll bar</source>
        <translation>Barra di scorrimento</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Active title bar</source>
        <translation>Barra del titolo attiva</translation>
    </message>
    <message>
        <source>Inactive title bar</source>
        <translation>Barra del titolo inattiva</translation>
    </message>
    <message>
        <source>Menu background</source>
        <translation>Sfondo dei menu</translation>
    </message>
    <message>
        <source>Window background</source>
        <translation>Sfondo della finestra</translation>
    </message>
    <message>
        <source>Window frame</source>
        <translation>Cornice della finestra</translation>
    </message>
    <message>
        <source>Menu text</source>
        <translation>Testo dei menu</translation>
    </message>
    <message>
        <source>Window text</source>
        <translation>Testo della finestra</translation>
    </message>
    <message>
        <source>Title bar text</source>
        <translation>Testo della barra del titolo</translation>
    </message>
    <message>
        <source>Active border</source>
        <translation>Bordo attivo</translation>
    </message>
    <message>
        <source>Inactive border</source>
        <translation>Bordo inattivo</translation>
    </message>
    <message>
        <source>Application workspace</source>
        <translation>Area di lavoro dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Evidenziazione</translation>
    </message>
    <message>
        <source>Highlighted text</source>
        <translation>Testo evidenziato</translation>
    </message>
    <message>
        <source>Button face</source>
        <translation>Superficie dei pulsanti</translation>
    </message>
    <message>
        <source>Button shadow</source>
        <translation>Ombra dei pulsanti</translation>
    </message>
    <message>
        <source>Grey text</source>
        <translation>Testo grigio</translation>
    </message>
    <message>
        <source>Button text</source>
        <translation>Testo dei pulsanti</translation>
    </message>
    <message>
        <source>Inactive title bar text</source>
        <translation>Testo della barra del titolo inattiva</translation>
    </message>
    <message>
        <source>Button highlight</source>
        <translation>Luce dei pulsanti</translation>
    </message>
    <message>
        <source>3D dark shadow</source>
        <translation>Ombra scura 3D</translation>
    </message>
    <message>
        <source>3D light</source>
        <translation>Luce 3D</translation>
    </message>
    <message>
        <source>Tooltip text</source>
        <translation>Testo dei suggerimenti</translation>
    </message>
    <message>
        <source>Tooltip background</source>
        <translation>Sfondo dei suggerimenti</translation>
    </message>
    <message>
        <source>Hot-tracked item</source>
        <translation>Elemento sotto il puntatore</translation>
    </message>
    <message>
        <source>Active title gradient</source>
        <translation>Sfumatura del titolo attivo</translation>
    </message>
    <message>
        <source>Inactive title gradient</source>
        <translation>Sfumatura del titolo inattivo</translation>
    </message>
    <message>
        <source>Menu highlight</source>
        <translation>Evidenziazione dei menu</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barra dei menu</translation>
    </message>
</context>
<context>
    <name>qthost::TimerObject</name>
    <message>
        <source>a timer needs a function</source>
        <translation>un timer richiede una funzione</translation>
    </message>
</context>
<context>
    <name>qthost::Toolbox</name>
    <message>
        <source>Pointer</source>
        <translation>Puntatore</translation>
    </message>
    <message>
        <source>Select, move and resize the controls of the form</source>
        <translation>Seleziona, sposta e ridimensiona i controlli del form</translation>
    </message>
    <message>
        <source>%1: drag it onto the form, or click it and draw a rectangle</source>
        <translation>%1: trascinalo sul form, o fai clic e disegna un rettangolo</translation>
    </message>
    <message>
        <source>
(no picture: %1)</source>
        <translation>
(nessuna immagine: %1)</translation>
    </message>
    <message>
        <source>%1 (unavailable)</source>
        <translation>%1 (non disponibile)</translation>
    </message>
</context>
</TS>
