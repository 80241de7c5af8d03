/*
 * Builds the help topics, each a title and a list of Italian paragraphs. The recipe and menu
 * guides are fixed texts, and the two export topics share their steps and differ only in title and
 * first paragraph. The overview is assembled from parts: its own opening, the recipe paragraphs
 * with one wording changed, the menu paragraphs unchanged, and its own closing. Topic::text() and
 * joinParagraphs() turn any paragraph list into one string by placing ParagraphBreak between
 * paragraphs. Every topic is rebuilt on each call, so changing a guide changes every topic built
 * from it.
 */
#include "core/help/GuideTexts.h"

using namespace Qt::StringLiterals;

namespace GuideTexts {

namespace {

// The two export windows differ only in their first paragraph.
Topic exportTopic(const QString &title, const QString &opening)
{
    // The two steps every export topic ends with: clicking the spreadsheet icon to create and open
    // the file, then saving it under any name.
    const QStringList steps = {
        u"Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
        u"sull'icona di Excel. Questa operazione crea in tempo reale un file in formato XLS "
        u"contenente le schede in archivio, che potrà essere aperto immediatamente rispondendo "
        u"affermativamente al messaggio di domanda che appare."_s,
        u"A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un "
        u"nome qualsiasi."_s,
    };
    // The opening comes first, so each export topic has exactly three paragraphs.
    return {title, QStringList{opening} + steps};
}

} // namespace

// Joins this topic's paragraphs, exactly as joinParagraphs() would for the same list.
QString Topic::text() const
{
    return joinParagraphs(paragraphs);
}

// ParagraphBreak goes only between paragraphs, never before the first or after the last. One
// paragraph comes back as it is, and an empty list gives an empty string.
QString joinParagraphs(const QStringList &paragraphs)
{
    return paragraphs.join(QStringView(ParagraphBreak));
}

// Order matters beyond this topic: overview() edits the last paragraph, so the export paragraph
// with "file .XLS" must stay last here.
Topic recipes()
{
    // In order: the fields a recipe holds, creating and editing, the photo and webcam, scaling and
    // zoom, attachments, duplicating, search, the flagged list, printing and RTF export, and the
    // spreadsheet export.
    const QStringList paragraphs = {
        u"L'applicazione Archivio Ricette consente di descrivere ciascuna ricetta gastronomica "
        u"nei minimi dettagli annotando informazioni riguardanti la nazionalità della cucina, "
        u"la bevanda o il vino da abbinare al piatto, il costo di una singola porzione, gli "
        u"ingredienti, la preparazione, il livello di difficoltà, il tempo occorrente, il "
        u"contenuto calorico, la fonte (libro o rivista) da cui è stata tratta la ricetta e il "
        u"modo in cui la pietanza va servita a tavola. Nel ricettario è inoltre presente un "
        u"campo che permette di inserire la descrizione della pietanza da importare all'interno "
        u"del menu da stampare su carta unitamente al nome della portata e al prezzo della "
        u"porzione. Il campo delle note è pensato, invece, per tenere traccia di qualsiasi "
        u"altra informazione sulla pietanza."_s,
        u"Per inserire in archivio la scheda di una ricetta culinaria, bisogna fare clic sul "
        u"pulsante Nuovo, compilare i campi di testo che interessano, caricare eventualmente la "
        u"foto del piatto e premere il pulsante Salva. Per modificare una scheda esistente, "
        u"bisogna visualizzarla nella schermata di lavoro usando le frecce di scorrimento dei "
        u"record o la funzione di ricerca, apportare le modifiche desiderate e premere Salva."_s,
        u"E' possibile inserire in ogni scheda un'immagine in formato Jpeg raffigurante la "
        u"pietanza descritta. Il software consente di acquisire la foto della portata con la "
        u"propria WebCam attivabile tramite il pulsante Acquisisci foto. Una volta aperta la "
        u"finestra per l'acquisizione fotografica, bisogna premere il pulsante Accendi WebCam, "
        u"posizionare il piatto di fronte all'obiettivo e scattare una foto premendo il "
        u"pulsante Acquisisci foto. Fatto ciò, si può importare la foto nella scheda del "
        u"ricettario servendosi del pulsante Importa foto acquisita. Infine, bisogna "
        u"memorizzare la scheda della ricetta cliccando il pulsante Salva."_s,
        u"La foto della pietanza viene ridotta in scala automaticamente per adeguarsi alle "
        u"dimensioni del riquadro di anteprima. E' comunque possibile visualizzare l'immagine a "
        u"tutto schermo nelle sue dimensioni reali facendo clic sull'icona dello zoom. Se si "
        u"vuole ritoccare la foto acquisita, la si può salvare su disco, apportare le modifiche "
        u"con un software di grafica e ricaricarla nella scheda con il pulsante Carica foto. Se "
        u"si preferisce, anziché fotografare la pietanza con una WebCam, si può scattare una "
        u"foto con una macchina fotografica digitale e importarla in formato Jpeg nella scheda "
        u"del ricettario sempre utilizzando il pulsante Carica foto."_s,
        u"A ciascuna ricetta è possibile allegare non solo una foto della pietanza ma anche "
        u"file esterni di ogni genere che potrebbero contenere, ad esempio, ulteriori immagini "
        u"dello stesso piatto. Il contenuto di ogni allegato può essere descritto nell'apposito "
        u"campo di testo e il file può essere aperto in qualsiasi momento premendo il pulsante "
        u"Apri."_s,
        u"Il pulsante Duplica serve a registrare più velocemente la scheda di una nuova ricetta "
        u"simile ad un'altra già presente in archivio. Tale funzione può essere utile, ad "
        u"esempio, se la nuova ricetta da archiviare ha molti elementi in comune con un piatto "
        u"già archiviato nel ricettario. A tal fine, basta visualizzare la vecchia scheda "
        u"richiamandola con le frecce di scorrimento dei record o con la funzione Trova, fare "
        u"clic su Duplica, apportare le opportune modifiche ai campi di testo, caricare "
        u"eventualmente la foto della nuova pietanza e fare clic su Salva."_s,
        u"Le ricette in archivio possono essere richiamate velocemente grazie ad un'avanzata "
        u"funzione di ricerca utilizzabile anche con chiave parziale, ossia immettendo una o "
        u"più parole consecutive contenute in uno o più campi della scheda da cercare. Tale "
        u"funzione consente, ad esempio, di ottenere il riepilogo di tutte le ricette di una "
        u"certa nazionalità, che contengono determinati ingredienti e la cui preparazione "
        u"presenta un basso livello di difficoltà. I risultati di ogni ricerca possono essere "
        u"stampati su carta."_s,
        u"La casella Segnalata va spuntata se si desidera inserire la ricetta all'interno di un "
        u"elenco speciale contenente, ad esempio, le ricette da utilizzare in una certa "
        u"occasione o da suggerire a qualche amico. Per visualizzare il riepilogo delle ricette "
        u"segnalate, è sufficiente fare clic sul pulsante contraddistinto dall'icona di un "
        u"triangolo giallo con il punto esclamativo."_s,
        u"La scheda sintetica di ciascuna ricetta può essere stampata su carta con o senza "
        u"foto. Se si desidera stampare il testo integrale della ricetta completo di "
        u"ingredienti e di istruzioni per la preparazione, si può esportare la scheda in "
        u"formato RTF e quindi stamparla con il proprio software di videoscrittura."_s,
        u"L'intero ricettario può essere esportato in un file di Excel che potrà essere aperto "
        u"con un qualsiasi software per la gestione dei file .XLS (ad esempio, con Open Office, "
        u"Libre Office o Microsoft Office)."_s,
    };
    // Brace initialisation fills Topic with the title first, then the paragraphs.
    return {u"Applicazione Archivio Ricette."_s, paragraphs};
}

// Used both on its own and, unchanged, as the middle of the overview, so any edit here appears in
// both places.
Topic menus()
{
    // In order: what menus are for, creating and editing, season and flagged list, duplicating,
    // search, preview and printing, and export.
    const QStringList paragraphs = {
        u"L'applicazione Stampa Menu è studiata per creare e stampare menu gastronomici "
        u"attingendo i dati dall'archivio delle ricette. Un apposito campo di testo permette di "
        u"indicare il nome del menu che apparirà in caratteri grandi in cima alla pagina. "
        u"L'utente può scegliere se compilare il menu importando i dati dal ricettario oppure "
        u"aggiungendo nuove pietanze sul momento. Su ciascuna pagina è possibile inserire fino "
        u"a dieci pietanze. Una volta completato il menu, lo si potrà visualizzare in anteprima "
        u"o mandare direttamente in stampa."_s,
        u"Per creare un nuovo menu, bisogna premere il pulsante Nuovo, indicare il titolo del "
        u"menu (ad esempio, Antipasti, Primi piatti, Secondi piatti ecc.), importare le "
        u"pietanze dal ricettario o compilare i relativi campi sul momento, inserire "
        u"informazioni riguardanti la presenza di eventuali allergeni nelle portate, riportare "
        u"il prezzo del coperto, scrivere eventualmente delle note a piè pagina e fare clic su "
        u"Salva. Per modificare una scheda esistente, bisogna visualizzarla nella schermata di "
        u"lavoro usando le frecce di scorrimento dei record o la funzione di ricerca, apportare "
        u"le modifiche desiderate e premere Salva."_s,
        u"La scheda del menu consente, inoltre, di specificare la stagione in cui il menu è "
        u"proposto ai clienti del proprio ristorante e di annotare eventuali avvertenze. La "
        u"casella Segnalato va spuntata se si desidera inserire il menu all'interno di un "
        u"elenco speciale contenente, ad esempio, i menu che devono ancora essere completati o "
        u"quelli che bisogna stampare per una certa occasione. Per visualizzare il riepilogo "
        u"dei menu segnalati, è sufficiente fare clic sul pulsante contraddistinto dall'icona "
        u"di un triangolo giallo con il punto esclamativo."_s,
        u"Il pulsante Duplica serve a registrare più velocemente la scheda di un nuovo menu "
        u"simile ad un'altra già presente in archivio. Tale funzione può essere utile, ad "
        u"esempio, se il nuovo menu da archiviare ha molte pietanze in comune con un altro già "
        u"archiviato. A tal fine, basta visualizzare la vecchia scheda richiamandola con le "
        u"frecce di scorrimento dei record o con la funzione Trova, fare clic su Duplica, "
        u"apportare le opportune modifiche ai campi di testo e fare clic su Salva."_s,
        u"Il pulsante Trova permette di trovare le schede dei menu in archivio utilizzando uno "
        u"o più filtri di ricerca contemporaneamente. Ad esempio, si può ottenere il riepilogo "
        u"di tutti i menu di una certa stagione, che contengono determinati piatti o nei quali "
        u"sono state inserite specifiche indicazioni sugli allergeni. I risultati di ogni "
        u"ricerca possono essere stampati su carta."_s,
        u"Il pulsante Anteprima visualizza l'anteprima di stampa del menu contenente i dati "
        u"presenti nei campi di testo in quel momento. Il pulsante Stampa serve, invece, a "
        u"stampare il menu immediatamente. La stampa del menu occupa un solo foglio in formato "
        u"A4 e può contenere fino a dieci pietanze. E' abbellita da una cornice decorativa ed è "
        u"pensata per un uso professionale in ristoranti o altri locali di ristorazione."_s,
        u"L'archivio dei menu può essere esportato in un file di Excel."_s,
    };
    // Same shape as recipes(): title, then paragraphs.
    return {u"Applicazione Stampa Menu."_s, paragraphs};
}

// Returned as a list so it concatenates directly with the other paragraph lists in overview().
QStringList overviewOpening()
{
    return {
        u"Zafferina 3.0 è un software pensato per tutti gli amanti della buona tavola che "
        u"desiderano disporre di un'app facile e intuitiva per organizzare le proprie ricette "
        u"culinarie e creare in pochi secondi menu gastronomici adatti ad ogni occasione pronti "
        u"per essere stampati su fogli A4 e utilizzati all'interno di ristoranti, trattorie, "
        u"pizzerie, fast food, mense e ogni altro locale che fornisce servizi di ristorazione "
        u"alla propria clientela. Il programma mette a disposizione un archivio per catalogare "
        u"le ricette relative agli antipasti, ai primi e ai secondi piatti, ai contorni, ai "
        u"dessert, alle pizze o ai piatti unici. Le ricette archiviate potranno quindi essere "
        u"richiamate all'interno dell'applicazione per la compilazione e stampa dei menu."_s,
    };
}

// Four paragraphs closing the overview: network use and licences, the password, running from a USB
// drive, and a final summary.
QStringList overviewClosing()
{
    // The first paragraph is two literals joined by the compiler; the second begins with a space,
    // so the sentences stay apart.
    return {
        u"Zafferina 3.0 può essere utilizzato anche in una rete locale se si ha necessità di "
        u"condividere gli archivi fra più postazioni di lavoro."
        u" Per installare il programma su più computer è necessario disporre di una licenza "
        u"d'uso per ciascuna postazione, secondo le condizioni previste dal contratto di "
        u"licenza."_s,
        u"L'accesso al software è protetto da una password aggiornabile dall'utente che può "
        u"essere cambiata tutte le volte che si desidera. Per il primo accesso al programma, "
        u"bisogna utilizzare la parola chiave \"%1\" (scritta senza le virgolette)."_s.arg(
            QStringView(InitialPassword)),
        u"Zafferina 3.0 può essere utilizzato anche su chiavetta USB. A tal fine, basta copiare "
        u"la cartella del programma su pen-drive e fare doppio clic sull'icona "
        u"dell'applicazione per eseguirla. La copia della cartella su dispositivo esterno è "
        u"anche il metodo più veloce per effettuare il backup di tutti gli archivi."_s,
        u"Zafferina 3.0 è quindi l'archivio culinario utile sia all'esperto di gastronomia che "
        u"vuole tenere in ordine le proprie ricette sia a chi gestisce un ristorante ed ha "
        u"l'esigenza di aggiornare frequentemente il menù del giorno o della casa. L'utente, "
        u"sia egli uno chef o un semplice appassionato di cucina, apprezzerà subito l'utilità "
        u"del software e resterà piacevolmente sorpreso nel constatare come il suo uso richieda "
        u"tempi di apprendimento praticamente nulli."_s,
    };
}

// Calls recipes() and menus() afresh, so the overview always follows their current text.
Topic overview()
{
    // The overview repeats the recipe guide, except that it names the spreadsheet files
    // without the dot, and the menu guide as it stands.
    QStringList recipeParagraphs = recipes().paragraphs;
    // Acts on the last paragraph only. "file .XLS (ad esempio" becomes "file XLS (ad esempio". If
    // that paragraph stops containing "file .XLS", nothing changes and no error is reported.
    recipeParagraphs.last().replace(u"file .XLS"_s, u"file XLS"_s);
    // The overview's paragraphs, in order: opening, recipe guide, menu guide, closing.
    return {u"Uno sguardo a Zafferina 3.0."_s,
            overviewOpening() + recipeParagraphs + menus().paragraphs + overviewClosing()};
}

// Same steps as menuExport(); only the title and this opening differ.
Topic recipeExport()
{
    // Names the recipe archive where menuExport() names the data of all menus; the sentences are
    // otherwise identical.
    const QString opening =
        u"Il pulsante Esporta archivio consente di esportare l'archivio delle ricette in un "
        u"foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software "
        u"in grado di gestire i file in formato XLS (ad esempio, con Open Office, Libre Office "
        u"o Microsoft Office)."_s;
    // The opening becomes the first of the three paragraphs.
    return exportTopic(u"Esportazione archivio ricette in Microsoft Excel."_s, opening);
}

// Built the same way as recipeExport(), from the shared steps.
Topic menuExport()
{
    // Differs from the recipe text only in what it exports.
    const QString opening =
        u"Il pulsante Esporta archivio consente di esportare i dati di tutti i menu in un "
        u"foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software "
        u"in grado di gestire i file in formato XLS (ad esempio, con Open Office, Libre Office "
        u"o Microsoft Office)."_s;
    // Ends with the same two shared steps as the recipe export topic.
    return exportTopic(u"Esportazione archivio menu in Microsoft Excel."_s, opening);
}

} // namespace GuideTexts
