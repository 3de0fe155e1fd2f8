/*
 * Builds the data folder of a demonstration store and then adapts it, one option at a time. criar
 * comes first: it makes the databases, the settings files and the simulated devices' files,
 * skipping what already exists, and the definir functions need the database it leaves. Their usual
 * path is to collect SQL with its parameters and hand it to executarNaLoja, which runs the list in
 * one transaction, while the fiscal switches go through a TMDCore connected to the same database.
 * The statements mostly overwrite rows by key, so an option can be run again. Results come back as
 * a bool with a text in erro. The printer folder variable and the secrets key are shared by the
 * whole process.
 */
#include "DemoSetup.h"

#include "core/ArquivoAtomico.h"
#include "core/Currency.h"
#include "core/IniFile.h"
#include "core/TMDCore.h"
#include "core/U_cipher.h"
#include "core/security/Segredo.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_system.h"
#include "core/db/FbClient.h"
#include "core/db/Schema.h"
#include "core/db/TMDDatabase.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "fiscal/ecf/drivers/Untdataregis.h"
#include "fiscal/ecf/drivers/Untsweda.h"
#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "fiscal/paf/Untpafecf_dados.h"
#include "sale/delivery/ImportacaoTrade.h"
#include "sale/callcenter/PedidoCallCenter.h"
#include "shell/ShellDemo.h"

#include <algorithm>
#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QXmlStreamWriter>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sqlite3.h>

namespace {

// These two names are how a prepared folder is recognised: criar builds a database when no file of
// that name exists, and the definir functions refuse a folder without the store's. With another
// name here, folders prepared earlier would count as new.
const QString NomeLoja = QStringLiteral("Mendro.fdb");
const QString NomeLog = QStringLiteral("MendroLog.fdb");

// Only the path is filled in; user, password and the rest stay at the defaults of
// FbConnectionParams. The same helper serves the finished databases and the one still under its
// temporary name.
FbConnectionParams params(const QString &banco)
{
    FbConnectionParams p;
    p.database = banco;
    return p;
}

// The demo rows: every db/demo script, in name order.
void aplicarDemo(const QString &banco)
{
    // The scripts run on one attachment and in one transaction, so the rows appear together at the
    // commit. An error on the way leaves by exception before that commit, and criarBanco then
    // deletes the half-filled file.
    auto att = FbAttachment::attach(params(banco));
    auto tr = att->startTransaction();
    QDir dir(QStringLiteral(":/demo"));
    // Sorting by name fixes the order of execution: a script can count on the rows of those that
    // sort before it, so a new script has to be named to fall after the tables it refers to.
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile arq(dir.filePath(f));
        // FbError also carries failures that are not the database's, here a resource that cannot
        // be read, so that the single catch in criar turns them all into a message.
        if (!arq.open(QIODevice::ReadOnly))
            throw FbError({}, 0, QStringLiteral("não foi possível ler %1").arg(f));
        // A script holds many statements, and execute is given one at a time.
        for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(arq.readAll())))
            att->execute(*tr, cmd);
    }
    tr->commit();
}

// The fiscal switches of the demo store, with their digest: fiscal mode on, counter sales on
// the fiscal printer, the other sale kinds on non-fiscal receipts.
void gravarConfigFiscal(const QString &banco)
{
    // This TMDCore is only connected, not started with Iniciar, so the store number that a start
    // would supply is set by hand before the settings are written.
    TMDCore md;
    md.abrirConexao(params(banco));
    md.iLojaPadrao = 1;
    QMap<QString, QString> v;
    // Starting from "N" for the whole list of fields means that each field is written explicitly.
    // A field added to that list later is therefore off in the demo until a line below turns it
    // on.
    for (const QString &c : TMDConfigFiscal::camposMendroCfg())
        v.insert(c, QStringLiteral("N"));
    v[QStringLiteral("DCF_MODOF")] = QStringLiteral("S");
    v[QStringLiteral("DCF_VENDABALCAOF")] = QStringLiteral("S");
    v[QStringLiteral("DCF_SUPRIMENTOF")] = QStringLiteral("S");
    v[QStringLiteral("DCF_SANGRIAF")] = QStringLiteral("S");
    v[QStringLiteral("DCF_VERSAOPAF")] = QStringLiteral("2.0");
    v[QStringLiteral("DCF_TIPOCUPOMNF")] = QStringLiteral("N");
    v[QStringLiteral("DCF_TIPOCUPOMNFVDBALCAO")] = QStringLiteral("R");
    if (!md.GravarMendroCfg(v))
        throw FbError({}, 0, QStringLiteral("não foi possível gravar as configurações fiscais"));
}

// The demo's ticket-validation service, its password enciphered under the store's secrets key
// (the key its Mendro.Ini keeps), as the program stores it; the stand-in platform/ticket-sim
// answers with these credentials by default.
void gravarServicoTicket(const QString &banco, const QString &chaveSegredos)
{
    // The key is process-wide state and must be set before cifrar, or the password would be
    // enciphered under whatever key was in force and the store, which reads the key from its
    // Mendro.Ini, could not decipher it.
    Segredo::definirChave(chaveSegredos);
    const QString senha = Segredo::cifrar(QStringLiteral("demo"));
    // An empty result is taken as a failure to encipher. Stopping here keeps a service row without
    // a usable password out of the new database.
    if (senha.isEmpty())
        throw FbError({}, 0, QStringLiteral("não foi possível cifrar a senha do serviço de ticket"));
    auto att = FbAttachment::attach(params(banco));
    auto tr = att->startTransaction();
    // A plain INSERT is enough because this runs only while a new database is being built, where
    // the row cannot be there from an earlier run.
    att->execute(*tr, QStringLiteral("INSERT INTO CADVALIDACAOTICKET (VAL_CODIGO, VAL_DESCRICAO, VAL_LEGENDATICKET, "
                                     "VAL_TAMANHOTICKET, VAL_USUARIO, VAL_SENHA, VAL_ATIVO) "
                                     "VALUES (1, 'Ticket Refeição', 'Número do ticket', 12, 'mendro', :S, 'S')"),
                 {{QStringLiteral("S"), senha}});
    tr->commit();
}

// The demo users, their passwords stored as salted hashes.
void criarUsuarios(const QString &banco)
{
    TMDCore md;
    md.abrirConexao(params(banco));
    // The users go through the same code that hashes passwords, not through a demo script, so no
    // script has to carry a ready-made hash. A refusal becomes an exception and discards the
    // database being built.
    if (!ShellDemo::criarUsuariosDemo(md, 1))
        throw FbError({}, 0, QStringLiteral("não foi possível criar os usuários de demonstração"));
}

// The demo store writes its price file at each new cash day into "exportacao" beside its
// database, where a person can look at it.
void gravarExportacaoPreco(const QString &banco, const QString &pasta)
{
    // The folder exists from the start, as the general configuration asks of an export folder.
    QDir().mkpath(pasta);
    // The database written here is the temporary one, while the folder passed in is already the
    // final one beside the finished database. Deriving the folder from the connection would work
    // too, but only as long as both files share a directory.
    auto att = FbAttachment::attach(params(banco));
    auto tr = att->startTransaction();
    // This form recurs through the code below. MATCHING names the store and the setting as the
    // key, so an existing row gets the new value and an absent one is inserted. It leaves one row
    // per setting however often it runs, where a plain INSERT would not.
    const QString sql = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                       "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    att->execute(*tr, sql, {{"K", QStringLiteral("CFG_EXPORTPRECOPRODUTO")}, {"V", QStringLiteral("S")}});
    att->execute(*tr, sql, {{"K", QStringLiteral("CFG_PATHEXPORTPRECOPRODUTO")}, {"V", pasta}});
    tr->commit();
}

// The demo store's table service: twelve tables, six in the dining room and six on the veranda,
// tables that carry their area, two waiters, and the sale terminal's table map on the touch screen.
void gravarMesas(const QString &banco)
{
    // Tables, settings, terminal flag and waiters are committed together at the end, so the demo
    // does not end up with a table map that is switched on but has no tables.
    auto att = FbAttachment::attach(params(banco));
    auto tr = att->startTransaction();
    // The area is part of the description and follows from the number: table 6 becomes "SALÃO 6"
    // and table 7 "VARANDA 7". The numbering runs on across both areas, since the table number is
    // the key within the store.
    for (int mesa = 1; mesa <= 12; ++mesa)
        att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO, MES_DESCRICAO) VALUES (1, :M, :D) "
                                         "MATCHING (LOJ_CODIGO, MES_CODIGO)"),
                     {{QStringLiteral("M"), mesa},
                      {QStringLiteral("D"), QStringLiteral("%1 %2").arg(mesa <= 6 ? QStringLiteral("SALÃO") : QStringLiteral("VARANDA"))
                                                .arg(mesa)}});
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                          "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    att->execute(*tr, config, {{QStringLiteral("K"), QStringLiteral("CFG_MESAREA")}, {QStringLiteral("V"), QStringLiteral("S")}});
    att->execute(*tr, config, {{QStringLiteral("K"), QStringLiteral("CFG_MESAREAEXPANDIDA")}, {QStringLiteral("V"), QStringLiteral("S")}});
    // The map lists the free tables too and tells apart the tables idle for half an hour; the
    // sale terminal sells tables on the touch screen.
    for (const char *chave : {"CFG_EXIBMESADISPMAPAMESA", "CFG_EXIBMESAOCIOMAPAMESA"})
        att->execute(*tr, config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), QStringLiteral("S")}});
    att->execute(*tr, config, {{QStringLiteral("K"), QStringLiteral("CFG_TEMPMESAOCIOMAPAMESA")}, {QStringLiteral("V"), QStringLiteral("30")}});
    // An UPDATE needs the terminal row to be there already, which is why criarBanco applies the
    // demo scripts before calling this function; without the row the statement would change
    // nothing and raise no error.
    att->execute(*tr, QStringLiteral("UPDATE CADPDV SET PDV_TOUCHVDMESA = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"));
    // Both waiters are active employees with the manager and cash operator flags off. Only code
    // and name vary, so they share the statement, and the code is the key: running it again
    // renames an employee instead of adding another.
    const QString garcom = QStringLiteral("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_GERENTE, "
                                          "FUN_OPERADORCX, FUN_GARCOM) VALUES (1, :C, :N, 'S', 'N', 'N', 'S') MATCHING (LOJ_CODIGO, FUN_CODIGO)");
    att->execute(*tr, garcom, {{QStringLiteral("C"), 3}, {QStringLiteral("N"), QStringLiteral("JOÃO GARÇOM")}});
    att->execute(*tr, garcom, {{QStringLiteral("C"), 4}, {QStringLiteral("N"), QStringLiteral("MARIA GARÇONETE")}});
    // The waiter goals page: the link on a waiter terminal's map, the store as 01 of chain 1 at
    // the goals service (whose page address, CFG_MOBMETAENDERECO, is the store's own to set).
    const std::pair<const char *, QString> metas[] = {
        {"CFG_MOBMETAEXIBIRLINK", QStringLiteral("S")},
        {"CFG_MOBMETALEGENDALINK", QStringLiteral("Metas do Garçom")},
        {"CFG_MOBMETACODREDE", QStringLiteral("1")},
    };
    // The keys are plain ASCII, while the values are already QString because a legend among them
    // has an accent that a Latin-1 conversion of the source bytes would spoil.
    for (const auto &[chave, valor] : metas)
        att->execute(*tr, config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), valor}});
    att->execute(*tr, QStringLiteral("UPDATE CADLOJA SET LOJ_CODLJSITE = '1' WHERE LOJ_CODIGO = 1"));
    tr->commit();
}

// The demo store's tab cards: the numbers 1 to 500 valid on each day of the coming year (the day's
// check of the ranges is on: after that year the cash opening asks for the day's range),
// the entrance fees of CADPORTARIA charged at the exit, the 10 % service charge, and the sale
// terminal's card sale on the touch screen, and card 13 lost (inactive).
void gravarCartoes(const QString &banco)
{
    auto att = FbAttachment::attach(params(banco));
    auto tr = att->startTransaction();
    // Read once before the loop, so that a run that passes midnight still writes an unbroken row
    // of days.
    const QDate hoje = QDate::currentDate();
    // The loop covers today and the 365 days after it, 366 rows in all, which reaches a full year
    // even across a leap day. The key includes the day, so a later run rewrites the days it shares
    // with an earlier one and extends the range at the end.
    for (int dia = 0; dia < 366; ++dia)
        att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO CADINTERVALOCARTAO (LOJ_CODIGO, INT_DATA, INT_NUMINTERVALO, INT_INFERIOR, "
                                         "INT_SUPERIOR) VALUES (1, :D, 1, 1, 500) MATCHING (LOJ_CODIGO, INT_DATA, INT_NUMINTERVALO)"),
                     {{QStringLiteral("D"), hoje.addDays(dia)}});
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                          "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    for (const char *chave : {"CFG_CARPORTARIA", "CFG_CARTXSERV"})
        att->execute(*tr, config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), QStringLiteral("S")}});
    // With this check on, a day outside the rows written above has no range of valid cards, so the
    // setting and the loop belong together: shortening the loop brings forward the day on which
    // the cash opening asks for a range.
    att->execute(*tr, config, {{QStringLiteral("K"), QStringLiteral("CFG_CARINTERVALO")}, {QStringLiteral("V"), QStringLiteral("S")}});
    // The sale terminal sells cards on the touch screen ("Venda Cartão" on the menu), and a card's
    // first item asks the sector of the store (CADSETORVENDA) where it is sold.
    att->execute(*tr, config, {{QStringLiteral("K"), QStringLiteral("CFG_TIPOVENDAPDV")}, {QStringLiteral("V"), QStringLiteral("S")}});
    // Two flags of the terminal in one UPDATE: the touch screen for card sales and the question of
    // the sector. The definirCartaoTeclado option later turns only the first one off again.
    att->execute(*tr, QStringLiteral("UPDATE CADPDV SET PDV_TOUCHVDCARTAO = 'S', PDV_CARSELECIONARSETOR = 'S' "
                                     "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"));
    // A lost card, for the inactive-card lookup and its activation.
    att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO, CAR_MOTIVOINATIVACAO) "
                                     "VALUES (1, 13, 'I', :M) MATCHING (LOJ_CODIGO, CAR_CODIGO)"),
                 {{QStringLiteral("M"), QStringLiteral("CARTÃO PERDIDO")}});
    tr->commit();
}

// The demo terminal's printer is new: as the support staff does when installing one, its payment
// means are programmed with the names the terminal's methods print under (and "CLIENTE", the
// name of a sale charged to a customer account when no method is set for it), before its first
// fiscal day, the only time a printer accepts them. Returns the names programmed.
// The printer of model code `modelo` (Bematech by default); names it already has are kept.
bool programarFormasPagamento(const QString &banco, QStringList &formas, QString &erro, int modelo = 2)
{
    // An unset or empty variable falls back to the folder of the running program, so the printer
    // libraries are found both in a build tree, where the variable points at them, and beside an
    // installed program.
    const QString plataforma = qEnvironmentVariableIsEmpty("MENDRO_PLATFORM_DIR") ? QCoreApplication::applicationDirPath()
                                                                                  : qEnvironmentVariable("MENDRO_PLATFORM_DIR");
    // Models 2 and 4 share one library and models 1 and 3 another, so the pairs load the same
    // thing. The remaining models report success here without loading, and a library they lack
    // shows up only at the first command.
    const bool carregada = modelo == 2 || modelo == 4 ? Untbematech::CarregarBibliotecas(plataforma)
                         : modelo == 1 || modelo == 3 ? Untdarumaframework::CarregarBiblioteca(plataforma)
                                                      : true; // the other drivers bind their library on first use
    // Nothing has been opened or made current yet, so this early return needs no cleaning up.
    if (!carregada) {
        erro = QStringLiteral("o simulador da impressora fiscal não foi encontrado em %1").arg(plataforma);
        return false;
    }
    // A connected but not started TMDCore, given by hand the fields the printer code needs: store,
    // printer model, library folder and data folder. They are set before makeCurrent, so the
    // current object is complete from the moment others can reach it.
    TMDCore md;
    md.abrirConexao(params(banco));
    md.iLojaPadrao = 1;
    md.iECF = modelo;
    md.sPathExecApli = plataforma;
    md.sPathDados = QFileInfo(banco).absolutePath(); // the printer's log goes to the data folder
    TMDCore::makeCurrent(&md);
    // Withdraws md as the current object on each way out of the function, exceptions included. The
    // guard is declared after md and so is destroyed before it; otherwise the program would keep a
    // reference to a local object that no longer exists.
    struct Esquecer {
        TMDCore &md;
        ~Esquecer() { TMDCore::forget(&md); }
    } esquecer{md};
    DataSetPtr ds;
    // Grouping by the printed name gives one row for a name shared by several payment methods, as
    // a printer takes a name once. MAX makes that row a card as soon as one of its methods is of
    // type C, D or V: a name used by a cash method and a credit method comes back with 1.
    if (md.Consultar(QStringLiteral("SELECT E.ECF_DESCRICAO, MAX(CASE WHEN F.FIN_TIPOELETRONICO IN ('C', 'D', 'V') "
                                    "THEN 1 ELSE 0 END) AS CARTAO FROM CADFINALIZADORECF E "
                                    "JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = E.LOJ_CODIGO AND F.FIN_CODIGO = E.FIN_CODIGO "
                                    "WHERE E.LOJ_CODIGO = :LOJ AND E.PDV_CODIGO = :PDV GROUP BY E.ECF_DESCRICAO"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", 1}, {"PDV", 1}})
        != TMDDatabase::rsOk) {
        erro = QStringLiteral("não foi possível ler as formas de pagamento da impressora fiscal");
        return false;
    }
    // The names are copied out with their card flag before the transaction ends, because the
    // printer commands below need them after the data set is done with.
    QList<QPair<QString, bool>> nomes;
    for (; !ds->Eof(); ds->Next())
        nomes.append({ds->FieldByName(QStringLiteral("ECF_DESCRICAO")).asString().trimmed(),
                      ds->FieldByName(QStringLiteral("CARTAO")).asInteger() == 1});
    // The query was only a read, so its transaction is cancelled, which also leaves the auxiliary
    // transaction free for the two setting lookups that follow.
    md.CancelarTransacao(TMDDatabase::ibtAuxiliar);
    // Gives the setting trimmed and in capitals. A row that is absent and a query that fails both
    // yield an empty text, which the caller treats as the setting being off.
    auto config = [&](const char *chave) {
        DataSetPtr c;
        QString v;
        if (md.Consultar(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = :LOJ AND CFG_HABILITACAO = :K"), c,
                         TMDDatabase::ibtAuxiliar, {{"LOJ", 1}, {"K", QString::fromLatin1(chave)}})
                == TMDDatabase::rsOk
            && !c->Eof())
            v = c->FieldByName(QStringLiteral("CFG_VALOR")).asString().trimmed().toUpper();
        md.CancelarTransacao(TMDDatabase::ibtAuxiliar);
        return v;
    };
    // The extra name is needed only when customer accounts are in use and no method is set for
    // them. With the method setting empty, toInt gives 0 and "CLIENTE" is added; with "1" the
    // account sale prints under that method's name and nothing is added.
    const QString conta = config("CFG_CTACLIENTE");
    if (!conta.isEmpty() && conta != QLatin1String("N") && config("CFG_FINACTACLIENTE").toInt() < 1)
        nomes.append({QStringLiteral("CLIENTE"), false});
    // the Dataregis library works on a channel, and programs a means through its own command
    if (modelo == 6 && !Untecf::EcfAbrirPorta(modelo)) {
        erro = QStringLiteral("a porta da impressora fiscal simulada não abriu");
        return false;
    }
    QString existentes;
    // The names already in the printer are read first, so that the loop below can leave them
    // alone. The result is not tested: with an empty list, each name is simply offered to the
    // printer.
    if (modelo != 2) // a new Bematech printer is programmed with the new store
        (void)Untecf::RetornarFormasPagtoECF(modelo, existentes);
    // Both sides are put in capitals, so "Dinheiro" from the store matches "DINHEIRO" from the
    // printer and is not programmed a second time.
    const QStringList jaProgramadas = existentes.toUpper().split(QLatin1Char(','));
    // Used by the model 6 command, which wants a code with each means, and advanced only when that
    // command runs. With three names of which the second is already there, the first gets code 1
    // and the third code 2.
    int codigo = 1;
    for (const auto &[nome, cartao] : nomes) {
        if (nome.isEmpty())
            continue;
        // A name that was kept still goes into the list returned, so the report shows what the
        // printer can print and not only what this run added.
        if (jaProgramadas.contains(nome.toUpper())) {
            formas << nome;
            continue;
        }
        // The two commands signal success differently: the one for model 6 counts as accepted when
        // its result is zero or less, the general one answers with a bool. They also take the card
        // flag differently, as "True" and "False" against "1" and "0".
        const bool programada = modelo == 6
            ? Untdataregis::Dre_DefineMeioPagamento(Untdataregis::CanalSerial, QString::number(codigo++), QString(), nome,
                                                    cartao ? QStringLiteral("True") : QStringLiteral("False")) <= 0
            : Untecf::ProgramarFormaPagamento(modelo, nome, cartao ? QStringLiteral("1") : QStringLiteral("0"), QString());
        // One refusal ends the whole operation. On a new store this makes criarBanco throw the
        // database away, so the demo does not come up with a payment method that its printer would
        // reject at a sale.
        if (!programada) {
            erro = QStringLiteral("a impressora fiscal simulada não aceitou a forma de pagamento \"%1\"").arg(nome);
            return false;
        }
        formas << nome;
    }
    return true;
}

// The Sweda library reads its answer folder from CONVERSOR.INI of the maker's folder, which the
// maker's installation writes and the program's start only corrects: the demo installs it pointing
// at the simulator's folder, where the simulated library writes its answer files, keeping whatever
// else the file holds.
bool instalarConversorSweda(QStringList &relatorio, QString &erro)
{
    const QString arquivo = Untsweda::ArquivoConversor();
    IniFile ini(arquivo);
    // The variable has to be set before this call; definirImpressora sees to it, falling back to
    // the "ecf-sim" folder of the store.
    const QString pasta = qEnvironmentVariable("MENDRO_ECF_SIM_DIR");
    // When the file already points at the right folder nothing is written and nothing is added to
    // the report, so a repeated run leaves the file's date alone.
    if (ini.exists() && ini.readString(QStringLiteral("Sistema"), QStringLiteral("Path")) == pasta)
        return true;
    if (!ini.exists())
        ini.setText(QStringLiteral("[SISTEMA]\r\n"));
    ini.writeString(QStringLiteral("Sistema"), QStringLiteral("Path"), pasta);
    // The folder is made first because the file may be the first thing to go into it; the save is
    // attempted only once the folder exists.
    if (!QDir().mkpath(QFileInfo(arquivo).path()) || !ini.save()) {
        erro = QStringLiteral("não foi possível gravar %1").arg(arquivo);
        return false;
    }
    relatorio << QStringLiteral("Pasta de retorno da impressora fiscal simulada: %1").arg(arquivo);
    return true;
}

// Writes the text as UTF-8, whole or not at all. The detailed cause is dropped here because the
// callers build their own message with the file's name.
bool escrever(const QString &arquivo, const QString &conteudo)
{
    QString erro;
    return gravarArquivoAtomico(arquivo, conteudo.toUtf8(), erro);
}

// Builds a database beside its final name and moves it there only when complete.
void criarBanco(const QString &destino, Schema::Banco tipo, bool demo, QStringList *formas = nullptr,
                const QString &chaveSegredos = {})
{
    // The final name is the only sign criar has that a database is finished. Building under
    // ".novo" means that an interrupted run leaves nothing under that name, and the next run
    // removes the leftover and starts again.
    const QString novo = destino + QStringLiteral(".novo");
    QFile::remove(novo);
    try {
        Schema::criarBanco(novo, tipo);
        // The order matters. The demo scripts come first because the functions after them update
        // rows the scripts insert, such as terminal 1 and the store. The printer comes last: it
        // reads the payment names from the database, and the programming cannot be rolled back
        // with it.
        if (demo) {
            aplicarDemo(novo);
            gravarConfigFiscal(novo);
            gravarServicoTicket(novo, chaveSegredos);
            criarUsuarios(novo);
            // The path is taken from the final name, not from the temporary file, since it is
            // stored in the database as a setting and must hold after the rename.
            gravarExportacaoPreco(novo, QFileInfo(destino).absoluteDir().filePath(QStringLiteral("exportacao")));
            gravarMesas(novo);
            gravarCartoes(novo);
            QString erro;
            // The list is dereferenced here, so a demo database has to be requested with one. The
            // log database passes neither the flag nor the list and does not come this way.
            if (!programarFormasPagamento(novo, *formas, erro))
                throw FbError({}, 0, erro);
        }
    } catch (...) {
        // Catches whatever was thrown, not just FbError, because the leftover file has to go in
        // each case; the exception then continues unchanged to the caller.
        QFile::remove(novo);
        throw;
    }
    // QFile::rename does not overwrite. Should a database have appeared under the final name in
    // the meantime, it stays as it is, the new one is removed and the caller gets an error.
    if (!QFile::rename(novo, destino)) {
        QFile::remove(novo);
        throw FbError({}, 0, QStringLiteral("não foi possível criar %1").arg(destino));
    }
}

// Statements run in one transaction on the store database of a folder already prepared.
struct Comando
{
    // The SQL names its parameters with a colon, as in ":V".
    QString sql;
    // The same names without the colon, each with its value. Statements without parameters carry
    // an empty list.
    SqlParams parametros;
};
// A password of an outside service as the store keeps it: enciphered under the key of the
// store's own Mendro.Ini, as the configuration screen saves it.
QString segredoDaLoja(const QString &pasta, const QString &claro)
{
    // Besides giving back the enciphered text, this sets the process-wide secrets key to the one
    // of this folder, so later calls to cifrar also use it. The folder must already have its
    // Mendro.Ini, which means that criar has run.
    const IniFile ini(QDir(pasta).filePath(QStringLiteral("Mendro.Ini")));
    Segredo::definirChave(ini.readString(QStringLiteral("Configuracoes"), QStringLiteral("ChaveSegredos")));
    return Segredo::cifrar(claro);
}

// All or nothing: the statements run in the order given and are committed together, and an error
// in one of them leaves the store as it was. Callers depend on the order, for instance when they
// delete rows before inserting them anew.
bool executarNaLoja(const QString &pasta, const std::vector<Comando> &comandos, QString &erro)
{
    // Made absolute first, so the path given to the database client and the one shown in a message
    // are both complete.
    const QString loja = QDir(QDir(pasta).absolutePath()).filePath(NomeLoja);
    // Checked before connecting so that a wrong folder is reported as a store that was not found,
    // with the path that was tried, and not as an error of the database client.
    if (!QFile::exists(loja)) {
        erro = QStringLiteral("banco da loja não encontrado: %1").arg(loja);
        return false;
    }
    try {
        auto att = FbAttachment::attach(params(loja));
        auto tr = att->startTransaction();
        for (const Comando &c : comandos)
            att->execute(*tr, c.sql, c.parametros);
        tr->commit();
    } catch (const FbError &e) {
        // Only database errors become a message. The transaction was not committed, so nothing of
        // the list remains in the store.
        erro = e.message();
        return false;
    }
    return true;
}

// A flag of the demo terminal (PDV 1); the column is one of ours.
bool atualizarTerminal(const QString &pasta, const QString &coluna, bool ligado, QString &erro)
{
    // The column goes into the text because SQL parameters can stand for values but not for names,
    // hence the need for a name fixed in the code. The flag itself is a bound "S" or "N". An
    // UPDATE that finds no terminal 1 is not an error, so the result is still true.
    return executarNaLoja(pasta,
                          {{QStringLiteral("UPDATE CADPDV SET %1 = :V WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1").arg(coluna),
                            {{QStringLiteral("V"), ligado ? QStringLiteral("S") : QStringLiteral("N")}}}},
                          erro);
}

} // namespace

namespace DemoSetup {

// The store's digital certificate in the certificate store of the data folder (key and
// certificate in one PEM file, serial 1A2B3C as CFG_PAFFISCOCERTIFICADO names it): it signs the
// legal XML documents sent to the tax authority.
bool gravarCertificadoDemo(const QString &arquivo)
{
    // The key and the certificate are made anew at each call, so calling it on an existing file
    // replaces the store's identity. criar therefore asks first whether the file is there.
    EVP_PKEY *chave = EVP_RSA_gen(2048);
    // Without a key there is no certificate object, and the code below is skipped. The key is
    // still released at the end, which is allowed for a null pointer.
    X509 *x = chave ? X509_new() : nullptr;
    bool ok = false;
    if (x) {
        ASN1_INTEGER_set(X509_get_serialNumber(x), 0x1A2B3C);
        X509_gmtime_adj(X509_getm_notBefore(x), 0);
        // Counted in seconds as ten times 365 days, so the leap days in between make the
        // certificate end two or three days before the same date ten years on.
        X509_gmtime_adj(X509_getm_notAfter(x), 10L * 365 * 24 * 3600);
        X509_set_pubkey(x, chave);
        X509_NAME *nome = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("LANCHONETE DEMO:11222333000181"), -1, -1, 0);
        // Subject and issuer are the same name and the certificate is signed with its own key: it
        // is self-signed, with no authority above it.
        X509_set_issuer_name(x, nome);
        BIO *bio = BIO_new(BIO_s_mem());
        // The steps are chained so that the first failure stops the rest and leaves ok false. The
        // key goes into the buffer before the certificate, and without a cipher, so reading it
        // asks for no passphrase.
        if (X509_sign(x, chave, EVP_sha256()) > 0 && PEM_write_bio_PrivateKey(bio, chave, nullptr, nullptr, 0, nullptr, nullptr) == 1
            && PEM_write_bio_X509(bio, x) == 1) {
            char *dados = nullptr;
            // The pointer refers to memory owned by the BIO. QByteArray copies the bytes, which is
            // why the file is written before BIO_free and not after.
            const long n = BIO_get_mem_data(bio, &dados);
            QString falha;
            ok = QDir().mkpath(QFileInfo(arquivo).path()) && gravarArquivoAtomico(arquivo, QByteArray(dados, int(n)), falha);
        }
        BIO_free(bio);
        X509_free(x);
    }
    EVP_PKEY_free(chave);
    return ok;
}

// Each thing is created only when its own file is absent, and the function can therefore be run on
// a folder that is complete, new or half prepared. Only what this run created is added to
// relatorio; a complete folder gives an empty report and the result true.
bool criar(const QString &pastaDados, QStringList &relatorio, QString &erro)
{
    // All paths below derive from this absolute one, and some are stored in files and in the
    // database, where a relative path would depend on the folder the program is started from.
    const QDir dir(QDir(pastaDados).absolutePath());
    if (!QDir().mkpath(dir.path())) {
        erro = QStringLiteral("não foi possível criar a pasta %1").arg(dir.path());
        return false;
    }
    const QString loja = dir.filePath(NomeLoja);
    const QString log = dir.filePath(NomeLog);
    // The terminal's simulated printer keeps its state beside the data, as the run script says.
    if (qEnvironmentVariableIsEmpty("MENDRO_ECF_SIM_DIR"))
        qputenv("MENDRO_ECF_SIM_DIR", QFile::encodeName(dir.filePath(QStringLiteral("ecf-sim"))));
    // A variable set by the caller wins, so the printer's state may lie outside the data folder.
    // This must come before the database is built, since programming the payment methods already
    // talks to the simulated printer.
    if (!QDir().mkpath(qEnvironmentVariable("MENDRO_ECF_SIM_DIR"))) {
        erro = QStringLiteral("não foi possível criar a pasta %1").arg(qEnvironmentVariable("MENDRO_ECF_SIM_DIR"));
        return false;
    }
    // Each new store enciphers its secrets under a key of its own, kept in its Mendro.Ini; the
    // demo's database already holds secrets, so the key is drawn before it is built.
    const QString mendroIni = dir.filePath(QStringLiteral("Mendro.Ini"));
    // When the Mendro.Ini exists its key is used again, even if the database has to be rebuilt:
    // the new database's secrets must be readable with the key that the file already holds.
    QString chaveSegredos;
    if (QFile::exists(mendroIni)) {
        chaveSegredos = IniFile(mendroIni).readString(QStringLiteral("Configuracoes"), QStringLiteral("ChaveSegredos"));
    } else {
        // Eight draws of 32 bits make 32 bytes, written as 64 hexadecimal digits. system() draws
        // from the operating system's generator rather than from a seeded sequence, so two stores
        // do not share a key.
        quint32 sorteio[8];
        QRandomGenerator::system()->generate(std::begin(sorteio), std::end(sorteio));
        chaveSegredos = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(sorteio), sizeof sorteio).toHex());
    }
    // Filled only when the store database is built in this run, which is also the only case in
    // which it is reported.
    QStringList formasProgramadas;
    try {
        // The two databases are tested apart, so a folder that has lost only its log gets a new
        // log and keeps its sales.
        if (!QFile::exists(loja)) {
            criarBanco(loja, Schema::Banco::Loja, true, &formasProgramadas, chaveSegredos);
            relatorio << QStringLiteral("Banco da loja criado com a loja de demonstração: %1").arg(loja);
            relatorio << QStringLiteral("Formas de pagamento programadas na impressora fiscal simulada: %1")
                             .arg(formasProgramadas.join(QStringLiteral(", ")));
        }
        // The log database is created from its structure alone, without demo rows, so neither the
        // key nor the list of payment names is passed.
        if (!QFile::exists(log)) {
            criarBanco(log, Schema::Banco::Log, false);
            relatorio << QStringLiteral("Banco de log criado: %1").arg(log);
        }
    } catch (const FbError &e) {
        erro = e.message();
        return false;
    }
    // Written after the databases it names. The three values go into one arg call, which replaces
    // the marks together; with chained calls, a folder whose name contains something like "%2"
    // would be altered by the next replacement.
    if (!QFile::exists(mendroIni)) {
        if (!escrever(mendroIni, QStringLiteral("[Configuracoes]\nServidor=%1\nBancoLog=%2\nLojaPadrao=1\n"
                                                "Usuario=SYSDBA\nSenha=\nChaveSegredos=%3\n")
                                     .arg(loja, log, chaveSegredos))) {
            erro = QStringLiteral("não foi possível gravar %1").arg(mendroIni);
            return false;
        }
        relatorio << QStringLiteral("Arquivo criado: %1").arg(mendroIni);
    }
    // Says which terminal this machine is. The number has to stay 1, because the demo rows and the
    // options below adjust the row with PDV_CODIGO = 1.
    const QString pdvIni = dir.filePath(QStringLiteral("PDVMendro.Ini"));
    if (!QFile::exists(pdvIni)) {
        if (!escrever(pdvIni, QStringLiteral("[Configuracoes]\nPDV=1\nECFPorta=0\nECFVelocidade=0\n"))) {
            erro = QStringLiteral("não foi possível gravar %1").arg(pdvIni);
            return false;
        }
        relatorio << QStringLiteral("Arquivo criado: %1").arg(pdvIni);
    }
    // The demo terminal's fiscal printer is the simulator, new (grand total 0) and with its
    // factory serial: it is registered for this terminal as the support staff registers a real
    // one, so the printer's documents (supplies, withdrawals, coupons) are accepted.
    const QString ecfIni = dir.filePath(QStringLiteral("ECF.INI"));
    if (!QFile::exists(ecfIni)) {
        const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
        // The serial fills its 20 columns exactly and the grand total follows at once, so the
        // reader can separate the two by position. Padding and cutting to 20 keeps the total in
        // place should a shorter or longer serial be used.
        const QString linha = QStringLiteral("BE0000000SIM00000001").leftJustified(20, QLatin1Char(' '), true) + QStringLiteral("0,00");
        QString falha;
        // The enciphered text is written as Latin-1, one byte for each character; as UTF-8 the
        // characters above 127 would take two bytes and the line would no longer decipher.
        if (!gravarArquivoAtomico(ecfIni, Untfuncoes::Criptografar(linha, chave).toLatin1() + "\r\n", falha)) {
            erro = QStringLiteral("não foi possível gravar %1").arg(ecfIni);
            return false;
        }
        relatorio << QStringLiteral("Impressora fiscal simulada registrada: %1").arg(ecfIni);
    }
    // The printer library's settings: its answer files (the Z reduction's reports read after each
    // reduction) in the simulator's folder, where the simulated library writes them.
    const QString bemaIni = dir.filePath(QStringLiteral("BemaFI32.ini"));
    // An existing file is left as it is, even when it points at another folder, so the path
    // written here is the printer folder of the run that first prepared the store.
    if (!QFile::exists(bemaIni)) {
        QString falha;
        const QString conteudo = QStringLiteral("[Sistema]\r\nPath=%1\r\n").arg(qEnvironmentVariable("MENDRO_ECF_SIM_DIR"));
        if (!gravarArquivoAtomico(bemaIni, conteudo.toUtf8(), falha)) {
            erro = QStringLiteral("não foi possível gravar %1").arg(bemaIni);
            return false;
        }
        relatorio << QStringLiteral("Pasta de retorno da impressora fiscal simulada: %1").arg(bemaIni);
    }
    // What the demo micro terminal (port 1) sold, waiting for the import: pães de queijo and
    // coffees in the register's fixed columns.
    const QString microterminal = dir.filePath(QStringLiteral("microterminal"));
    // The number in the file name is the port of the micro terminal, so a second micro terminal
    // would need a file of its own.
    const QString registro = QDir(microterminal).filePath(QStringLiteral("MicroTerminal-1.r60r"));
    // The second name is looked for too, so that a register already marked as unloaded is not
    // written again. Without this test, a later run of the setup would put the same sales up for
    // import once more.
    if (!QFile::exists(registro) && !QFile::exists(registro + QStringLiteral(".descarregado"))) {
        // Starts from 101 blanks and puts the numbers right-aligned into fixed columns: product at
        // 26 over 13, price in cents at 44 over 8, quantity in thousandths at 91 over 10, which
        // ends exactly at the line's end. A number wider than its field would lengthen the line
        // and push the later fields out of place.
        auto linha = [](int produto, int centavos, int milesimos) {
            QString l(101, QLatin1Char(' '));
            l.replace(26, 13, QString::number(produto).rightJustified(13));
            l.replace(44, 8, QString::number(centavos).rightJustified(8));
            l.replace(91, 10, QString::number(milesimos).rightJustified(10));
            return l + QStringLiteral("\r\n");
        };
        // The three records read as 12 of product 1 at 5,50, 8 of product 2 at 6,00 and another 4
        // of product 1. The quantities are in thousandths, so 12000 stands for 12 units. The same
        // product appears twice, which gives the import two records to add up.
        if (!QDir().mkpath(microterminal) || !escrever(registro, linha(1, 550, 12000) + linha(2, 600, 8000) + linha(1, 550, 4000))) {
            erro = QStringLiteral("não foi possível gravar %1").arg(registro);
            return false;
        }
        relatorio << QStringLiteral("Movimento do micro terminal simulado: %1").arg(registro);
    }
    // The weight on the terminal's simulated scale, in grams (one reading a line; the last stays).
    const QString balanca = dir.filePath(QStringLiteral("balanca"));
    const QString pesos = QDir(balanca).filePath(QStringLiteral("PcScale.txt"));
    if (!QFile::exists(pesos)) {
        // The file is written once. A weight the tester has put there since stays in place on
        // later runs.
        if (!QDir().mkpath(balanca) || !escrever(pesos, QStringLiteral("850\n"))) {
            erro = QStringLiteral("não foi possível gravar %1").arg(pesos);
            return false;
        }
        relatorio << QStringLiteral("Balança simulada do terminal 1 com 850 g: %1").arg(pesos);
    }
    const QString certificado = dir.filePath(QStringLiteral("Fisco/Certificados/loja.pem"));
    // Kept when present, because a new certificate would have a new key, and documents signed
    // earlier would no longer match the store's file.
    if (!QFile::exists(certificado)) {
        if (!gravarCertificadoDemo(certificado)) {
            erro = QStringLiteral("não foi possível gravar o certificado digital %1").arg(certificado);
            return false;
        }
        relatorio << QStringLiteral("Certificado digital da loja (arquivos XML ao fisco, serviço fisco-sim na porta 7460): %1").arg(certificado);
    }
    return true;
}

// Switches terminal 1 to another simulated printer in steps that build on each other: the
// terminal's row, the settings of the printer's library, the payment methods, and for model 4 the
// table sales. Each step is finished on its own, so after a failure in a later one the same call
// can be repeated and goes through all of them again.
bool definirImpressora(const QString &pasta, int modelo, QStringList &relatorio, QString &erro)
{
    // the model row of the demo's printer of each maker (db/demo): keyed by the maker's code, the
    // Daruma framework's model (3) on the Daruma row
    static const QHash<int, int> linhas = {{2, 2}, {1, 1}, {3, 1}, {7, 7}, {4, 4}, {8, 8}, {9, 9}, {6, 6}};
    // Refused before the database is touched. The test also makes sure that the value() below
    // finds an entry and does not fall back to 0 as the model row.
    if (!linhas.contains(modelo)) {
        erro = QStringLiteral("modelo de impressora fiscal desconhecido: %1 (use 1, 2, 3, 4, 6, 7, 8 ou 9)").arg(modelo);
        return false;
    }
    const QDir dir(QDir(pasta).absolutePath());
    const QString loja = dir.filePath(NomeLoja);
    if (!QFile::exists(loja)) {
        erro = QStringLiteral("banco da loja não encontrado: %1").arg(loja);
        return false;
    }
    if (qEnvironmentVariableIsEmpty("MENDRO_ECF_SIM_DIR"))
        qputenv("MENDRO_ECF_SIM_DIR", QFile::encodeName(dir.filePath(QStringLiteral("ecf-sim"))));
    try {
        auto att = FbAttachment::attach(params(loja));
        auto tr = att->startTransaction();
        // Two different numbers go into the row: the model code chosen and the model row of its
        // maker. They differ for the model 3, where PDV_ECF becomes 3 and ECF_MODELO becomes 1.
        att->execute(*tr, QStringLiteral("UPDATE CADPDV SET PDV_ECF = :M, ECF_MODELO = :L WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"),
                     {{QStringLiteral("M"), modelo}, {QStringLiteral("L"), linhas.value(modelo)}});
        tr->commit();
    } catch (const FbError &e) {
        erro = e.message();
        return false;
    }
    // the library's settings in the system folder of this data folder, where the program's start
    // (on the same data folder) looks for them
    Untfuncoes::setDataFolder(dir.path());
    // Only the model 7 library needs this file. It comes before the payment methods because the
    // programming is the first use of the library, and by then the answer folder must be right.
    if (modelo == 7 && !instalarConversorSweda(relatorio, erro))
        return false;
    QStringList formas;
    // The model is passed explicitly, which also makes the function read the names already in the
    // printer first, a step it leaves out for model 2.
    if (!programarFormasPagamento(loja, formas, erro, modelo))
        return false;
    relatorio << QStringLiteral("Terminal 1 imprime na impressora fiscal simulada %1 (modelo %2); formas de pagamento: %3")
                     .arg(Untecf::EcfMarcaExtenso(modelo)).arg(modelo).arg(formas.join(QStringLiteral(", ")));
    // This printer brings a change of the store's fiscal settings with it. Going back to another
    // model does not undo it here: the table sales keep their switch.
    if (modelo == 4) {
        // The restaurant printer is there for the tables: table sales go to it.
        try {
            // Created inside the try block so that an FbError from connecting or writing ends up
            // in erro like the others.
            TMDCore md;
            md.abrirConexao(params(loja));
            md.iLojaPadrao = 1;
            if (!md.GravarMendroCfg({{QStringLiteral("DCF_VENDAMESAF"), QStringLiteral("S")}})) {
                erro = QStringLiteral("não foi possível gravar as configurações fiscais");
                return false;
            }
        } catch (const FbError &e) {
            erro = e.message();
            return false;
        }
        relatorio << QStringLiteral("As vendas de mesa vão para a impressora fiscal de restaurante.");
    }
    return true;
}

// The parameter speaks of the keyboard and the column of the touch screen, hence the negation:
// teclado true writes "N", and false writes "S".
bool definirBalcaoTeclado(const QString &pasta, bool teclado, QString &erro)
{
    return atualizarTerminal(pasta, QStringLiteral("PDV_TOUCHVDBALCAO"), !teclado, erro);
}

bool definirMesaTeclado(const QString &pasta, bool teclado, QString &erro)
{
    return atualizarTerminal(pasta, QStringLiteral("PDV_TOUCHVDMESA"), !teclado, erro);
}

// Only the screen changes; the settings of the tab cards stay as they are. definirServidorCaixa
// uses it on both of its stores.
bool definirCartaoTeclado(const QString &pasta, bool teclado, QString &erro)
{
    return atualizarTerminal(pasta, QStringLiteral("PDV_TOUCHVDCARTAO"), !teclado, erro);
}

namespace {

// The store's general settings given, each written over what was there.
bool configuracoesGerais(const QString &pasta, std::initializer_list<std::pair<const char *, const char *>> valores, QString &erro)
{
    // One statement serves for the whole list, and each pair gives its two parameters. Running the
    // pairs through executarNaLoja as one list means that related settings change together or not
    // at all.
    const QString sql = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                       "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    std::vector<Comando> comandos;
    // The keys are ASCII and are read as Latin-1, but the values go through UTF-8 so that an
    // accented legend reaches the database unharmed.
    for (const auto &[chave, valor] : valores)
        comandos.push_back({sql, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), QString::fromUtf8(valor)}}});
    return executarNaLoja(pasta, comandos, erro);
}

} // namespace

// Turns the immediate closing off, while definirCartaoCliente and definirVendaCartaoFiscal turn
// the same setting on. When several of these options are given, the one that runs last decides.
bool definirCartaoAntecipado(const QString &pasta, QString &erro)
{
    return configuracoesGerais(pasta, {{"CFG_CARABERANTECIPADA", "S"}, {"CFG_CARPORTARIA", "S"}, {"CFG_CARFECHIMEDIATO", "N"}}, erro);
}

// The three settings form a set: the card closes at once, the customer is asked for at the sale,
// and the answer is compulsory. The immediate closing overrides what definirCartaoAntecipado may
// have written before.
bool definirCartaoCliente(const QString &pasta, QString &erro)
{
    return configuracoesGerais(pasta, {{"CFG_CARFECHIMEDIATO", "S"}, {"CFG_CARIDENTCLIVENDA", "S"}, {"CFG_CARIDENTCLIOBRIG", "S"}},
                               erro);
}

// The area is switched on together with its label and its type, so that the sale screen does not
// show a field without a name.
bool definirCartaoArea(const QString &pasta, QString &erro)
{
    return configuracoesGerais(pasta, {{"CFG_CARAREA", "S"}, {"CFG_CARAREALEGENDA", "Mesa"}, {"CFG_CARAREATIPO", "N"}}, erro);
}

// Here the parameter already means the touch screen and goes to the column as it is, unlike the
// three keyboard functions above, which invert theirs.
bool definirDeliveryTouch(const QString &pasta, bool touch, QString &erro)
{
    return atualizarTerminal(pasta, QStringLiteral("PDV_TOUCHVDDELIVERY"), touch, erro);
}

namespace {

// Delivery sales on the fiscal printer, their coupon printed at `momento` ("E" at dispatch, "V" at
// the sale), with the settings that come with it.
// A sale mode of the store sent to the fiscal printer: its key of the enciphered fiscal-mode settings "S".
bool modoFiscalVenda(const QString &pasta, const char *chave, QString &erro)
{
    // The fiscal switches are not in the general settings and cannot be set with executarNaLoja;
    // they go through GravarMendroCfg on a TMDCore connected for the purpose. The check for the
    // file gives the same message as executarNaLoja does for a folder without a store.
    const QString loja = QDir(QDir(pasta).absolutePath()).filePath(NomeLoja);
    if (!QFile::exists(loja)) {
        erro = QStringLiteral("banco da loja não encontrado: %1").arg(loja);
        return false;
    }
    try {
        TMDCore md;
        md.abrirConexao(params(loja));
        md.iLojaPadrao = 1;
        // Only ever switches a kind of sale on: the value is a fixed "S", and the key says which
        // kind, delivery or cards.
        if (!md.GravarMendroCfg({{QString::fromLatin1(chave), QStringLiteral("S")}})) {
            erro = QStringLiteral("não foi possível gravar as configurações fiscais");
            return false;
        }
    } catch (const FbError &e) {
        erro = e.message();
        return false;
    }
    return true;
}

// Two writes with a connection each: first the fiscal switch, then the general settings. When the
// first fails, the second is not attempted, so the moment of printing is not set for sales that do
// not go to the printer.
bool cupomDeliveryFiscal(const QString &pasta, const char *momento, std::vector<Comando> extras, QString &erro)
{
    if (!modoFiscalVenda(pasta, "DCF_VENDADELIVERYF", erro))
        return false;
    // The list is taken by value so that the moment can be put in front of the caller's own
    // statements without touching the caller's copy. Being first, it can also be overridden by one
    // of them.
    extras.insert(extras.begin(), {QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, "
                                                  "'CFG_MOMENTOIMPRESSAOCUPOMDELIVERY', :M) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                                   {{QStringLiteral("M"), QString::fromLatin1(momento)}}});
    return executarNaLoja(pasta, extras, erro);
}

} // namespace

// Writes the same row as definirCupomPedidosOnline does with "V", so the two options exclude each
// other and the later one holds.
bool definirCupomDeliveryExpedicao(const QString &pasta, QString &erro)
{
    return cupomDeliveryFiscal(pasta, "E", {}, erro);
}

QStringList linhasTradeDemo()
{
    // The first line names the columns, the others follow in that order, separated by semicolons
    // and with decimal commas. One postcode appears twice with adjoining number ranges and
    // different fees: on that avenue, number 1000 costs 7,50 and number 1001 costs 8,50, so a
    // lookup by postcode alone is not enough.
    return {QStringLiteral("CEP;LOGRADOURO;NUMERO INICIAL;NUMERO FINAL;REGIAO;CIDADE;UF;TIPO;TAXA"),
            QStringLiteral("01001000;DA SÉ;1;200;CENTRO;SÃO PAULO;SP;PÇA;5,00"),
            QStringLiteral("01002000;DIREITA;1;150;CENTRO;SÃO PAULO;SP;R;5,00"),
            QStringLiteral("01310100;PAULISTA;1;1000;BELA VISTA;SÃO PAULO;SP;AV;7,50"),
            QStringLiteral("01310100;PAULISTA;1001;2000;BELA VISTA;SÃO PAULO;SP;AV;8,50"),
            QStringLiteral("04538133;BRIGADEIRO FARIA LIMA;3000;4000;ITAIM BIBI;SÃO PAULO;SP;AV;10,00")};
}

bool definirMenuDelivery(const QString &pasta, QString &erro)
{
    // Rewritten at each run, so changes a tester made to this file are lost when the option is
    // given again.
    const QString arquivo = QDir(QDir(pasta).absolutePath()).filePath(QStringLiteral("Trade/TradeDelivery.csv"));
    if (!QDir().mkpath(QFileInfo(arquivo).path())) {
        erro = QStringLiteral("não foi possível criar a pasta %1").arg(QFileInfo(arquivo).path());
        return false;
    }
    // Comes before the database work: a menu entry for the import is only enabled once there is a
    // file to import.
    if (!gravarArquivoAtomico(arquivo, ImportacaoTrade::MontarArquivo(linhasTradeDemo()), erro))
        return false;
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // Shortens the many settings below to key and value. It holds a reference to the local SQL
    // text, so it can be used only within this function.
    const auto valor = [&config](const char *chave, const char *v) {
        return Comando{config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), QString::fromLatin1(v)}}};
    };
    const QDate hoje = QDate::currentDate();
    // The store's call-centre number is set only where there is none, so one given by another
    // option stays. The rest is overwritten. The import screen is registered as a program before
    // the permission for it is granted, as the permission refers to the screen by name.
    std::vector<Comando> comandos{
        {QStringLiteral("UPDATE CADLOJA SET LOJ_CALLCODIGO = 10 WHERE LOJ_CODIGO = 1 AND COALESCE(LOJ_CALLCODIGO, 0) <= 0"), {}},
        {QStringLiteral("UPDATE CADPDV SET PDV_TRABCALLCENTER = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"), {}},
        valor("CFG_CALLTIPOLAYOUT", "0"),
        valor("CFG_CALLCLIENTEPADRAO", "1"),
        valor("CFG_CALLIMPORTCLIENTE", "S"),
        valor("CFG_CALLTRABEXPEDICAOPED", "S"),
        valor("CFG_CALLTEMPORECARREGARCONS", "30"),
        valor("CFG_DELTRABAREAATUACAO", "S"), // the store works with a delivery area: the import is on the communication menu
        {QStringLiteral("UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmImportacaoTradeDelivery', "
                        "'Importação de Trade de Delivery') MATCHING (PRG_FORM)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO CADPERFILPERMISSAO (LOJ_CODIGO, PER_CODIGO, PRG_FORM, PER_TIPOACESSO) "
                        "VALUES (1, 1, 'frmImportacaoTradeDelivery', '2') MATCHING (LOJ_CODIGO, PER_CODIGO, PRG_FORM)"),
         {}}};
    // Two pre-orders of the call centre on today's cash date, left open for the import.
    struct Pre
    {
        // The document number may be empty, as in the second order, so both an identified and an
        // anonymous customer reach the import.
        const char *numero, *documento;
        int itens;
    };
    for (const Pre &p : {Pre{"CC-1001", "529.982.247-25", 2}, Pre{"CC-1002", "", 1}}) {
        // Worked out from the number of items at 4,50 plus the fee of 5: two items give 9,00 and
        // 14,00, one item gives 4,50 and 9,50. The same unit price is written as 4.5 in the item
        // statement and the same fee in the order statement, so a change has to be made in each
        // place.
        const Currency bruto = Currency::fromString(QStringLiteral("4,5")) * Currency(p.itens);
        const Currency total = bruto + Currency(5);
        // Order number and day together form the key. A run on another day therefore adds new
        // orders for that day and leaves the earlier ones alone.
        const SqlParams chave{{QStringLiteral("D"), hoje}, {QStringLiteral("P"), QString::fromLatin1(p.numero)}};
        // Items and payments are removed first because they are inserted plainly below; on a
        // second run the same day, they would otherwise be there already. The order itself is
        // updated in place, which also puts its situation back to "A".
        comandos.push_back({QStringLiteral("DELETE FROM PREPEDIDOITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND PPD_PREPEDIDO = :P"), chave});
        comandos.push_back({QStringLiteral("DELETE FROM PREPEDIDOFINAL WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND PPD_PREPEDIDO = :P"), chave});
        // Each statement gets a copy of the key with just its own values added, so no statement is
        // handed a parameter it does not name.
        SqlParams pp = chave;
        pp.insert(pp.end(), {{QStringLiteral("DOC"), QString::fromLatin1(p.documento)}, {QStringLiteral("B"), bruto}, {QStringLiteral("T"), total}});
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO PREPEDIDO (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPD_DATA, PPD_CPFCNPJ, PPD_VLRBRUTO, "
                                           "PPD_VLRTOTAL, PPD_VLRDESCTO, PPD_VLRTXENTR, PPD_TROCO, PPD_GORJETA, PPD_VLRCVALE, PPD_OBSGERAL, PPD_SITUACAO, "
                                           "CLI_CODIGO) VALUES (1, :D, :P, :D, :DOC, :B, :T, 0, 5, 0, 0, 0, 'Interfone 12', 'A', 1) "
                                           "MATCHING (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO)"),
                            pp});
        SqlParams pi = chave;
        pi.push_back({QStringLiteral("Q"), p.itens});
        comandos.push_back({QStringLiteral("INSERT INTO PREPEDIDOITEM (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPI_NUMLANCTO, PRO_CODIGO, PPI_QTDE, "
                                           "PPI_VLRUNIT, PPI_OBSERVACAO) VALUES (1, :D, :P, 1, 2, :Q, 4.5, '')"),
                            pi});
        SqlParams pf = chave;
        pf.push_back({QStringLiteral("T"), total});
        // One cash payment for the whole total, so items, fee and payment of the order agree.
        comandos.push_back({QStringLiteral("INSERT INTO PREPEDIDOFINAL (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPF_NUMFINA, FIN_CODIGO, PPF_VALOR) "
                                           "VALUES (1, :D, :P, 1, 1, :T)"),
                            pf});
    }
    return executarNaLoja(pasta, comandos, erro);
}

// Paper invoices are switched on in both cases; the parameter only chooses between the touch and
// the keyboard screen. Terminal flags and series settings go in one transaction, since the
// terminal needs a series to number its first invoice.
bool definirVendaManual(const QString &pasta, bool touch, QString &erro)
{
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    const auto valor = [&config](const char *chave, const char *v) {
        return Comando{config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), QString::fromLatin1(v)}}};
    };
    return executarNaLoja(pasta,
                          {{QStringLiteral("UPDATE CADPDV SET PDV_VDMANUAL = 'S', PDV_TOUCHVDMANUAL = :T WHERE LOJ_CODIGO = 1 "
                                           "AND PDV_CODIGO = 1"),
                            {{QStringLiteral("T"), touch ? QStringLiteral("S") : QStringLiteral("N")}}},
                           valor("CFG_MANSERIE", "1"), valor("CFG_MANSUBSERIE", "A"), valor("CFG_MANFECHARZERADA", "S"),
                           // the invoice menu's "Nota Fiscal Manual" opens the manual sale screens
                           valor("CFG_MANTELAESPECIFICA", "S")},
                          erro);
}

bool definirLayoutVenda(const QString &pasta, int layout, QString &erro)
{
    // Checked before anything is written: a refused value leaves the layout of an earlier call in
    // force, so after a call with 2, a call with 3 fails and the store still has 2.
    if (layout < 0 || layout > 2) {
        erro = QStringLiteral("layout de venda inválido: %1 (use 0, 1 ou 2)").arg(layout);
        return false;
    }
    return executarNaLoja(pasta,
                          {{QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                           "VALUES (1, 'CFG_LAYOUTVENDA', :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                            {{QStringLiteral("V"), QString::number(layout)}}}},
                          erro);
}

bool definirIdentificacaoConsumidor(const QString &pasta, bool identificar, QString &erro)
{
    const QString sql = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                       "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // Switching off writes just this one setting. The companion setting about when the document is
    // asked for keeps its value, which has no bearing while the identification is off, and it is
    // written again when the option is turned on.
    std::vector<Comando> comandos{{sql,
                                   {{QStringLiteral("K"), QStringLiteral("CFG_BALIDENTCLIAUTO")},
                                    {QStringLiteral("V"), identificar ? QStringLiteral("S") : QStringLiteral("N")}}}};
    if (identificar)
        comandos.push_back({sql, {{QStringLiteral("K"), QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")}, {QStringLiteral("V"), QStringLiteral("A")}}});
    return executarNaLoja(pasta, comandos, erro);
}

bool definirTEF(const QString &pasta, QString &erro)
{
    const QString tef = QDir(pasta).absoluteFilePath(QStringLiteral("tef"));
    // Both paths are stored with their closing slash, which makes them ready to have a file name
    // put after them.
    const QString req = tef + QStringLiteral("/req/"), resp = tef + QStringLiteral("/resp/");
    if (!QDir().mkpath(req) || !QDir().mkpath(resp)) {
        erro = QStringLiteral("não foi possível criar as pastas de troca do TEF em %1").arg(tef);
        return false;
    }
    // Written only once, so a tester who changes how the simulated card program answers keeps that
    // choice when the option is run again.
    if (!QFile::exists(tef + QStringLiteral("/gp-sim.ini")) && !escrever(tef + QStringLiteral("/gp-sim.ini"), QStringLiteral("modo=aprovar\n"))) {
        erro = QStringLiteral("não foi possível gravar %1/gp-sim.ini").arg(tef);
        return false;
    }
    // The card settings have one row per store, shared by the three card options, and
    // TEF_TIPOINTEGRACAO tells them apart as 0, 1 and 2: the option run last is the one in force.
    // Columns a statement does not name keep their value. The terminal, the general switch and the
    // payment method are plain UPDATEs and rely on the demo's rows.
    return executarNaLoja(
        pasta,
        {{QStringLiteral("UPDATE OR INSERT INTO TEFCONFIG (LOJ_CODIGO, TEF_TIPOINTEGRACAO, TEF_DEDICADO, TEF_REQ, TEF_RESP, TEF_NUMVIAS, "
                         "TEF_QTDELINHAESPACAMENTO) VALUES (1, 0, 'N', :REQ, :RESP, 2, 3) MATCHING (LOJ_CODIGO)"),
          {{QStringLiteral("REQ"), req}, {QStringLiteral("RESP"), resp}}},
         {QStringLiteral("UPDATE CADPDV SET PDV_TEF = 'S', PDV_TEFPADRAO = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"), {}},
         {QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'S' WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_TEF'"), {}},
         {QStringLiteral("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_REDETEF = 'P' WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2"), {}}},
        erro);
}

bool definirTEFDedicado(const QString &pasta, QString &erro)
{
    const QString dpos = QDir(pasta).absoluteFilePath(QStringLiteral("dpos8"));
    // Creating the inner folder creates the outer one with it, so the settings file below has a
    // place to go.
    if (!QDir().mkpath(dpos + QStringLiteral("/cupons"))) {
        erro = QStringLiteral("não foi possível criar a pasta da biblioteca de TEF em %1").arg(dpos);
        return false;
    }
    // As with the other card options, a settings file that exists is left to the tester; only a
    // new one gets these values.
    if (!QFile::exists(dpos + QStringLiteral("/dtef-sim.ini"))
        && !escrever(dpos + QStringLiteral("/dtef-sim.ini"), QStringLiteral("[General]\nterminal=1\nespera_ms=1500\n"))) {
        erro = QStringLiteral("não foi possível gravar %1/dtef-sim.ini").arg(dpos);
        return false;
    }
    // Beyond the shared row, this option turns credit and debit on and marks payment method 2 as a
    // credit card in FIN_TIPOELETRONICO. The last statement ties the brand code to that method, so
    // that a sale paid by card finds the method it is to be entered under.
    return executarNaLoja(
        pasta,
        {{QStringLiteral("UPDATE OR INSERT INTO TEFCONFIG (LOJ_CODIGO, TEF_TIPOINTEGRACAO, TEF_DEDICADO, TEF_DTEFCUPOM, TEF_NUMVIAS, "
                         "TEF_QTDELINHAESPACAMENTO, TEF_TRABCREDITO, TEF_TRABDEBITO) VALUES (1, 1, 'N', :CUPOM, 2, 3, 'S', 'S') MATCHING (LOJ_CODIGO)"),
          {{QStringLiteral("CUPOM"), dpos + QStringLiteral("/cupons/")}}},
         {QStringLiteral("UPDATE CADPDV SET PDV_TEF = 'S', PDV_TEFPADRAO = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"), {}},
         {QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'S' WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_TEF'"), {}},
         {QStringLiteral("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_REDETEF = 'P', FIN_TIPOELETRONICO = 'C' "
                         "WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2"),
          {}},
         // the stand-in's card brand 0001 is paid as the credit card
         {QStringLiteral("UPDATE OR INSERT INTO CONFIGFINALIZADORTEF (LOJ_CODIGO, FIN_CODIGO, CFT_TIPO, CFT_DESCRICAO) VALUES (1, 2, 'D', '0001') "
                         "MATCHING (LOJ_CODIGO, FIN_CODIGO, CFT_TIPO)"),
          {}}},
        erro);
}

bool definirTEFSiTef(const QString &pasta, QString &erro)
{
    const QString sitef = QDir(pasta).absoluteFilePath(QStringLiteral("sitef"));
    if (!QDir().mkpath(sitef)) {
        erro = QStringLiteral("não foi possível criar a pasta do SiTef em %1").arg(sitef);
        return false;
    }
    // Same rule as in the other two options: the file is created with its waiting time once and
    // then belongs to the tester.
    if (!QFile::exists(sitef + QStringLiteral("/sitef-sim.ini"))
        && !escrever(sitef + QStringLiteral("/sitef-sim.ini"), QStringLiteral("[General]\nespera=30\n"))) {
        erro = QStringLiteral("não foi possível gravar %1/sitef-sim.ini").arg(sitef);
        return false;
    }
    // Differs from the dedicated option in the integration type, in the server and store columns
    // it fills, and in the type "S" of the brand row. As the type is part of that row's key, the
    // brand rows of both options can stand side by side.
    return executarNaLoja(
        pasta,
        {{QStringLiteral("UPDATE OR INSERT INTO TEFCONFIG (LOJ_CODIGO, TEF_TIPOINTEGRACAO, TEF_DEDICADO, TEF_ENDERECOSERVIDOR, TEF_CODIGOLOJA, "
                         "TEF_NUMVIAS, TEF_QTDELINHAESPACAMENTO, TEF_TRABCREDITO, TEF_TRABDEBITO) VALUES (1, 2, 'N', '127.0.0.1', '00000000', 2, 3, "
                         "'S', 'S') MATCHING (LOJ_CODIGO)"),
          {}},
         {QStringLiteral("UPDATE CADPDV SET PDV_TEF = 'S', PDV_TEFPADRAO = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"), {}},
         {QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'S' WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_TEF'"), {}},
         {QStringLiteral("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_REDETEF = 'P', FIN_TIPOELETRONICO = 'C' "
                         "WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2"),
          {}},
         // the stand-in's card brand 00002 is paid as the credit card
         {QStringLiteral("UPDATE OR INSERT INTO CONFIGFINALIZADORTEF (LOJ_CODIGO, FIN_CODIGO, CFT_TIPO, CFT_DESCRICAO) VALUES (1, 2, 'S', '0002') "
                         "MATCHING (LOJ_CODIGO, FIN_CODIGO, CFT_TIPO)"),
          {}}},
        erro);
}

bool definirCPFPinPad(const QString &pasta, QString &erro)
{
    // Names a single column on purpose: on a row that a card option has written, it changes the
    // PIN pad flag and keeps the integration type. A second run writes the same value. On a store
    // without the row, it creates one in which the other columns are left to their defaults.
    return executarNaLoja(
        pasta,
        {{QStringLiteral("UPDATE OR INSERT INTO TEFCONFIG (LOJ_CODIGO, TEF_CAPTURACPFPINPAD) VALUES (1, 'S') MATCHING (LOJ_CODIGO)"), {}}},
        erro);
}

bool definirTerminalGarcom(const QString &pasta, TerminalGarcom tipo, QString &erro)
{
    // The flags in the database are the letters "S" and "N", not booleans.
    auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // At most one of the two waiter flags is on. For tables the three values are S, N, S, for
    // cards N, S, S, and for none all three are N, so each choice also clears the one before it.
    std::vector<Comando> comandos{
        {QStringLiteral("UPDATE CADPDV SET PDV_TERMINALGARCOM = :M, PDV_TLGCARTAO = :C, PDV_TERMINALGARCOMTOUCH = :T "
                        "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"),
         {{QStringLiteral("M"), sn(tipo == TerminalGarcom::Mesa)},
          {QStringLiteral("C"), sn(tipo == TerminalGarcom::Cartao)},
          {QStringLiteral("T"), sn(tipo != TerminalGarcom::Nenhum)}}}};
    // The extra waiter functions are switched on with either kind of terminal. Choosing none
    // leaves them on, which changes nothing for a terminal that is no longer a waiter's.
    if (tipo != TerminalGarcom::Nenhum)
        for (const char *chave : {"CFG_TLGFECHARMESA", "CFG_TLGTRANSFERIRMESA", "CFG_TLGEMITECONFERENCIA"})
            comandos.push_back({config, {{QStringLiteral("K"), QString::fromLatin1(chave)}}});
    return executarNaLoja(pasta, comandos, erro);
}

bool definirAutoAtendimento(const QString &pasta, AutoAtendimento papel, QString &erro)
{
    // The four roles are spread over two columns. Weighing gives L and N, closing F and N, the
    // counter N and V, and no role N and N. Both columns are written each time, so a terminal
    // cannot keep half of a former role.
    const QString pesagem = papel == AutoAtendimento::Lancamento   ? QStringLiteral("L")
                            : papel == AutoAtendimento::Fechamento ? QStringLiteral("F")
                                                                   : QStringLiteral("N");
    const QString balcao = papel == AutoAtendimento::Balcao ? QStringLiteral("V") : QStringLiteral("N");
    // The closing station prints the card's coupon on the terminal's fiscal printer at the closing.
    if (papel == AutoAtendimento::Fechamento && !definirVendaCartaoFiscal(pasta, erro))
        return false;
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    const auto valor = [&config](const char *chave, const char *v) {
        return Comando{config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), QString::fromLatin1(v)}}};
    };
    // Product, level and the three settings are written whichever role is chosen, since a role
    // that does not use them is not affected. The column that holds the counter role is also
    // written by definirQuiosque and definirProducaoPreVenda, so the last of them to run decides
    // what terminal 1 is.
    return executarNaLoja(
        pasta,
        {{QStringLiteral("UPDATE CADPDV SET PDV_AUTOATENDIMENTO = :A, PDV_BALTERMAUTOATENDIMENTO = :B, PRO_CODIGOAUTOATENDIMENTO = 3, "
                         "PNI_NIVELAUTOATENDIMENTO = 1 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"),
          {{QStringLiteral("A"), pesagem}, {QStringLiteral("B"), balcao}}},
         // The weighing station reads the scale; the closing station charges the customer's account.
         valor("CFG_BALANCA", "S"), valor("CFG_FINACTACLIENTE", "1"),
         // The self-service counter asks the quantity from 10 on.
         valor("CFG_CONFQTDE", "10")},
        erro);
}

bool gravarVendasAnteriores(const QString &pasta, QString &erro)
{
    // The scripts are all read and split before the first statement runs. A script that cannot be
    // read therefore stops the function while the store is still unchanged, and the rest goes
    // through in one transaction.
    std::vector<Comando> comandos;
    QDir dir(QStringLiteral(":/demo-vendas"));
    // Sorted by name, as with the demo scripts, so later files may refer to the sales of earlier
    // ones.
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile arq(dir.filePath(f));
        if (!arq.open(QIODevice::ReadOnly)) {
            erro = QStringLiteral("não foi possível ler %1").arg(f);
            return false;
        }
        for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(arq.readAll())))
            comandos.push_back({cmd, {}});
    }
    return executarNaLoja(pasta, comandos, erro);
}

// The legal identity the installer leaves beside the program: the list of program files whose
// digests the legal files carry, and the certified program's identification (checked by its last
// line). From rules version 5.2 on the program does not start without the list. Kept when present.
static bool gravarIdentificacaoPAF(QString &erro)
{
    // These files lie beside the running program and not in the data folder, so they serve each
    // store that this installation opens.
    const QDir programa(QCoreApplication::applicationDirPath());
    const auto gravar = [&](const QString &nome, const QStringList &linhas) {
        const QString caminho = programa.filePath(nome);
        // A file that exists is accepted without looking inside and counts as success.
        if (QFile::exists(caminho))
            return true;
        // Legal files in Latin-1 with carriage return and line feed after each line, the last one
        // included.
        if (!gravarArquivoAtomico(caminho, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), erro)) {
            // The old text of erro is read as an argument before the new one is assigned, so the
            // cause reported by the write ends up inside the longer message.
            erro = QStringLiteral("não foi possível gravar %1: %2").arg(caminho, erro);
            return false;
        }
        return true;
    };
    // The second file is attempted only when the first is in place. The identification lines are
    // passed through LinhasArquivoIdentificacao, which supplies the check line, so a line changed
    // by hand in the finished file would no longer agree with it.
    return gravar(QStringLiteral("ArqMendroPAF.INI"), {QStringLiteral("<APPLICATION>/mendro")})
        && gravar(QString::fromLatin1(Untpafecf::kArquivoIdentificacao),
                  Untpafecf::LinhasArquivoIdentificacao(
                      {QStringLiteral("PAF_LAUDO=DEMO0001"), QStringLiteral("PAF_CNPJ=11.222.333/0001-81"),
                       QStringLiteral("PAF_RAZAOSOCIAL=MENDRO SISTEMAS (DEMONSTRAÇÃO)"), QStringLiteral("PAF_ENDERECO=RUA DA DEMONSTRAÇÃO, 100"),
                       QStringLiteral("PAF_BAIRRO=CENTRO"), QStringLiteral("PAF_CEP=01000-000"), QStringLiteral("PAF_CIDADE=SÃO PAULO"),
                       QStringLiteral("PAF_UF=SP"), QStringLiteral("PAF_TELEFONE=(11) 5555-0000"), QStringLiteral("PAF_CONTATO=SUPORTE"),
                       QStringLiteral("PAF_IE=111.222.333.444"), QStringLiteral("PAF_IM=12345"), QStringLiteral("PAF_NOMEPAF=MENDRO"),
                       QStringLiteral("PAF_VERSAOPAF=1.0"), QStringLiteral("PAF_VERSAOER=01.06"), QStringLiteral("PAF_EXEPRINCIPAL=mendro")}));
}

// The version is stored as it was given; its form is not checked here. The legal files follow in a
// second step, and a failure there is reported although the version is already saved, so the call
// can simply be repeated.
bool definirVersaoPAF(const QString &pasta, const QString &versao, QString &erro)
{
    const QString loja = QDir(QDir(pasta).absolutePath()).filePath(NomeLoja);
    if (!QFile::exists(loja)) {
        erro = QStringLiteral("banco da loja não encontrado: %1").arg(loja);
        return false;
    }
    try {
        TMDCore md;
        md.abrirConexao(params(loja));
        md.iLojaPadrao = 1;
        if (!md.GravarMendroCfg({{QStringLiteral("DCF_VERSAOPAF"), versao}})) {
            erro = QStringLiteral("não foi possível gravar a versão do PAF-ECF");
            return false;
        }
    } catch (const FbError &e) {
        erro = e.message();
        return false;
    }
    return gravarIdentificacaoPAF(erro);
}

// Answers which port a run without a port of its own should use. The order is the port saved in
// the store, then the default passed in; a folder without a store gives the default as well, and
// no error is raised.
int portaSincronismo(const QString &pasta, int padrao)
{
    const QString loja = QDir(QDir(pasta).absolutePath()).filePath(NomeLoja);
    if (!QFile::exists(loja))
        return padrao;
    try {
        auto att = FbAttachment::attach(params(loja));
        auto tr = att->startTransaction();
        // Asks only for server 1, the row that definirSincronismo writes, and only while the store
        // is linked to it. A store linked to another server is treated as having no port.
        auto ds = att->query(*tr, QStringLiteral("SELECT S.SER_PORTA FROM CADLOJA L JOIN CADSERVIDOR S ON S.SER_CODIGO = L.SER_CODIGO "
                                                 "WHERE L.LOJ_CODIGO = 1 AND L.SER_CODIGO = 1"));
        const int porta = ds->IsEmpty() ? 0 : int(ds->Field(0).asInteger());
        // A port of 0 or less counts as not set. With 7501 stored the answer is 7501 whatever the
        // default; with 0 it is the default.
        return porta > 0 ? porta : padrao;
    } catch (const FbError &) {
        return padrao; // a store the setup could not read: the setting step below reports it
    }
}

bool definirSincronismo(const QString &pasta, bool ligado, int porta, QString &erro)
{
    // Enciphered before the statements are built, because the helper reads the key from the
    // store's Mendro.Ini and makes it the current one.
    const QString senha = segredoDaLoja(pasta, QStringLiteral("demo"));
    // Runs whether the synchronisation is being turned on or off. That is why a store that is
    // switched off keeps its head office, its codes and its port, and gets them back when it is
    // switched on. The server row is written before the store's row that points to it.
    if (!executarNaLoja(pasta,
                        {{QStringLiteral("UPDATE OR INSERT INTO CADSERVIDOR (SER_CODIGO, SER_DESCRICAO, SER_ENDERECOCOMUPRIN, SER_PORTA) "
                                         "VALUES (1, 'Matriz (demonstração)', '127.0.0.1', :P) MATCHING (SER_CODIGO)"),
                          {{QStringLiteral("P"), porta}}},
                         {QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = 1, LOJ_CODFRSITE = '045', LOJ_CODLJSITE = '123', "
                                         "LOJ_COM_USUARIO = 'DEMO', LOJ_COM_SENHA = :S WHERE LOJ_CODIGO = 1"),
                          {{QStringLiteral("S"), senha}}}},
                        erro))
        return false;
    // The menu version the store works with, not yet told to the head office: the main menu's
    // minute timer reports it to the head office's web service (CFG_FOLENDSERVIDOR, its stand-in
    // on 127.0.0.1:7430 while scripts/run.sh runs the program).
    if (ligado) {
        const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                              "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
        // The last of the three marks the menu version as not yet sent. Each run with the
        // synchronisation on resets it, so the version is reported again.
        if (!executarNaLoja(pasta,
                            {{config, {{QStringLiteral("K"), QStringLiteral("CFG_CODCARDAPIO")}, {QStringLiteral("V"), QStringLiteral("1")}}},
                             {config, {{QStringLiteral("K"), QStringLiteral("CFG_SEQCARDAPIO")}, {QStringLiteral("V"), QStringLiteral("1")}}},
                             {config, {{QStringLiteral("K"), QStringLiteral("CFG_CARDAPIOENVIOWS")}, {QStringLiteral("V"), QStringLiteral("N")}}}},
                            erro))
            return false;
    }
    try {
        TMDCore md;
        md.abrirConexao(params(QDir(QDir(pasta).absolutePath()).filePath(NomeLoja)));
        md.iLojaPadrao = 1;
        bool ok = false;
        // Reads all fiscal settings, changes one and writes the whole set back, so the others keep
        // their values.
        QMap<QString, QString> v = md.LerMendroCfg(&ok);
        v[QStringLiteral("DCF_SINCRONISMO")] = ligado ? QStringLiteral("S") : QStringLiteral("N");
        // A failed read leaves the set incomplete, so it is not written. Testing ok first prevents
        // the store from losing the switches that could not be read.
        if (!ok || !md.GravarMendroCfg(v)) {
            erro = QStringLiteral("não foi possível gravar as configurações fiscais");
            return false;
        }
    } catch (const FbError &e) {
        erro = e.message();
        return false;
    }
    return true;
}

namespace {

// A fixed-width line: each value at its 1-based position.
QString linhaFixa(std::initializer_list<std::pair<int, QString>> campos)
{
    // The line grows as needed and each value replaces the blanks at its place. With 001 at
    // position 1 and "Insumos" at 5, the line is first widened from 3 to 11 characters, then the
    // name goes in at index 4, which gives "001 Insumos". A value that overlaps an earlier one
    // overwrites it.
    QString l;
    for (const auto &[pos, valor] : campos) {
        // The length needed is the start minus one plus the value's own size. Fields may thus be
        // given in any order, and a line ends with its last field unless something further right
        // was written.
        if (l.size() < pos - 1 + valor.size())
            l = l.leftJustified(pos - 1 + int(valor.size()), QLatin1Char(' '));
        l.replace(pos - 1, valor.size(), valor);
    }
    return l;
}

// Fills with zeros but does not shorten: 45 over 9 gives 000000045, while 12345 over 3 stays at
// five digits and would run into the next column. The queries below therefore limit the codes they
// select to those that fit.
QString zeros(qint64 v, int n) { return QString::number(v).rightJustified(n, QLatin1Char('0')); }

} // namespace

namespace {

// The product file's other registers as the head office keeps them for the demo store: the
// store's touch groups, guided sale, composition, sale types, loyalty programmes, special
// functions and promotion items (the file lists them whole, so they are all carried), and a few
// the head office adds: a holiday, a card setting, the image tables, the call-centre replies, a
// legend and the update programme's date.
QString registrosDaMatriz(TMDDatabase &db)
{
    QString r;
    // Writes the heading of a section and one line for each row of its query. The heading comes
    // first and stays even when the query fails or finds nothing, so the section is present but
    // empty.
    auto secao = [&](const char *nome, const QString &sql, const std::function<QString(const DataSetPtr &)> &linha) {
        r += QStringLiteral("|%1|\r\n").arg(QLatin1String(nome));
        DataSetPtr ds;
        if (db.Consultar(sql, ds, TMDDatabase::ibtAuxiliar) != TMDDatabase::rsOk)
            return;
        for (ds->First(); !ds->Eof(); ds->Next())
            r += linha(ds) + QStringLiteral("\r\n");
    };
    // Brings a text to exactly n characters: trimmed, cut if longer, padded with blanks if
    // shorter. The columns after it stay where they belong whatever the field holds.
    auto t = [](const DataSetPtr &ds, const char *c, int n) {
        return ds->FieldByName(QLatin1String(c)).asString().trimmed().left(n).leftJustified(n, QLatin1Char(' '));
    };
    // The numeric counterpart, with leading zeros. It relies on the limits in the queries, since a
    // number that is too long is not cut.
    auto n = [](const DataSetPtr &ds, const char *c, int tam) { return zeros(ds->FieldByName(QLatin1String(c)).asInteger(), tam); };
    // The screens' $00BBGGRR (or a colour name) as the file's RRGGBB.
    auto cor = [](const DataSetPtr &ds, const char *c) {
        // The screens keep blue first and the file wants red first, so the three pairs are taken
        // from the end. The value $00106030 becomes 306010.
        const QString v = ds->FieldByName(QLatin1String(c)).asString().trimmed();
        if (v.size() == 9 && v.startsWith(QLatin1String("$00")))
            return v.mid(7, 2) + v.mid(5, 2) + v.mid(3, 2);
        if (v.compare(QLatin1String("clBlack"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("000000");
        // Colour names other than black are sent as white, and a field without a colour stays
        // blank, which the file can tell apart from black.
        return v.isEmpty() ? QString() : QStringLiteral("FFFFFF");
    };
    // The limit of 10000 matches the four digits of the code column. As the columns here are
    // numerous, the rule to keep in mind is that a field starts one blank after the previous one
    // ends: the code takes 1 to 4 and the next field starts at 6.
    secao("CADGRUPOTOUCH", QStringLiteral("SELECT * FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO < 10000 ORDER BY GRT_CODIGO"), [&](const DataSetPtr &ds) {
        return linhaFixa({{1, n(ds, "GRT_CODIGO", 4)}, {6, t(ds, "GRT_ATIVO", 1)}, {8, t(ds, "GRT_MDESCRICAO", 40)}, {49, t(ds, "GRT_PDESCRICAO", 40)},
                          {90, t(ds, "GRT_VDBALCAO", 1)}, {92, t(ds, "GRT_VDDELIVERY", 1)}, {94, t(ds, "GRT_VDMESA", 1)}, {96, t(ds, "GRT_VDCARTAO", 1)},
                          {98, t(ds, "GRT_PDA", 1)}, {100, n(ds, "GRT_MPRIORIDADE", 4)}, {105, cor(ds, "GRT_MCORFUNDO").leftJustified(10)},
                          {116, cor(ds, "GRT_MCORFONTECODIGO").leftJustified(10)}, {127, cor(ds, "GRT_MCORFONTEDESCRICAO").leftJustified(10)},
                          {138, t(ds, "GRT_MIMAGEM", 40)}, {179, t(ds, "GRT_COMPVDBALCAO", 1)}, {181, t(ds, "GRT_COMPVDDELIVERY", 1)},
                          {183, t(ds, "GRT_COMPVDMESA", 1)}, {185, t(ds, "GRT_COMPVDCARTAO", 1)}, {187, t(ds, "GRT_COMBVDBALCAO", 1)},
                          {189, t(ds, "GRT_COMBVDDELIVERY", 1)}, {191, t(ds, "GRT_COMBVDMESA", 1)}, {193, t(ds, "GRT_COMBVDCARTAO", 1)},
                          {195, n(ds, "GRT_PPRIORIDADE", 4)}, {200, t(ds, "GRT_FUNCAOESPECIFICA", 1)}, {202, n(ds, "FES_CODIGO", 4)},
                          {207, cor(ds, "GRT_MCORFUNDO2").leftJustified(10)}, {218, t(ds, "GRT_VDAUTOATEND", 1)}, {220, t(ds, "GRT_COMPVDAUTOATEND", 1)},
                          {222, t(ds, "GRT_COMBVDAUTOATEND", 1)}, {224, t(ds, "GRT_EXIBIRVALOR", 1)}, {226, t(ds, "GRT_EXIBIRDESCR", 1)}});
    });
    // The link between groups and products, in the order of both codes and with the same limit on
    // the group, so no line refers to a group that the section before left out.
    secao("CADPRODUTOGRUPOTOUCH", QStringLiteral("SELECT * FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO < 10000 ORDER BY GRT_CODIGO, PRO_CODIGO"),
          [&](const DataSetPtr &ds) {
              return linhaFixa({{1, n(ds, "GRT_CODIGO", 4)}, {6, n(ds, "PRO_CODIGO", 9)}, {16, n(ds, "PRO_PRIORIDADE", 4)}, {21, t(ds, "PGT_REPETIR", 1)},
                                {23, t(ds, "PGT_EXIBIRTELAVENDA", 1)}});
          });
    secao("CONFIGVENDAORIENTADA", QStringLiteral("SELECT * FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = 1 ORDER BY PRO_CODIGO, CVO_SEQUENCIA"),
          [&](const DataSetPtr &ds) {
              // The quantity goes out as the raw integer of the Currency, which counts
              // ten-thousandths: a quantity of 1 is written as 000010000.
              return linhaFixa({{1, n(ds, "PRO_CODIGO", 9)}, {11, n(ds, "CVO_SEQUENCIA", 4)}, {16, n(ds, "GRT_CODIGO", 4)}, {21, n(ds, "PRO_CODIGO_VO", 9)},
                                {31, zeros(ds->FieldByName(QStringLiteral("CVO_QTDE")).asCurrency().raw(), 9)}, {41, t(ds, "CVO_OBRIGATORIO", 1)},
                                {43, n(ds, "PRO_CODIGOREF", 9)}});
          });
    // FIRST 1 with the descending order picks the active payment method with the highest code
    // below 1000, so the section has one line at most and names a method the store really has.
    secao("CONFIGFINALIZADORTEF", QStringLiteral("SELECT FIRST 1 FIN_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = 1 AND FIN_ATIVO = 'S' AND FIN_CODIGO < 1000 "
                                                 "ORDER BY FIN_CODIGO DESC"),
          [&](const DataSetPtr &ds) { return linhaFixa({{1, n(ds, "FIN_CODIGO", 3)}, {5, QStringLiteral("C")}, {7, QStringLiteral("Crédito à vista")}}); });
    secao("FIDELIDADE", QStringLiteral("SELECT * FROM CADPROGRAMAFIDELIDADE WHERE LOJ_CODIGO = 1 AND FID_CODIGO < 100000 ORDER BY FID_CODIGO"), [&](const DataSetPtr &ds) {
        return linhaFixa({{1, n(ds, "FID_CODIGO", 5)}, {7, t(ds, "FID_ATIVO", 1)}, {9, t(ds, "FID_NOME", 25)}});
    });
    // Put together by hand, since the store has no such row to read. The year is the current one,
    // so the holiday does not lie in a past year when the files are made again.
    r += QStringLiteral("|FERIADO|\r\n")
       + linhaFixa({{1, zeros(1, 9)}, {11, QStringLiteral("%1").arg(QDate::currentDate().year()) + QStringLiteral("1225")}, {20, QStringLiteral("S")},
                    {22, QStringLiteral("Natal")}})
       + QStringLiteral("\r\n");
    secao("FUNCAOESPECIFICA", QStringLiteral("SELECT * FROM CADFUNCAOESPECIFICA WHERE LOJ_CODIGO = 1 AND FES_CODIGO < 10000 ORDER BY FES_CODIGO"),
          [&](const DataSetPtr &ds) { return linhaFixa({{1, n(ds, "FES_CODIGO", 4)}, {6, t(ds, "FES_ATIVO", 1)}, {8, t(ds, "FES_DESCRICAO", 50)}}); });
    // The three image sections depend on each other: an address, a kind of file and a download
    // line that carries the code 00001 of the others. The download belongs to product 9001, the
    // one that definirAtualizacaoTabelas adds to the product list.
    r += QStringLiteral("|CADENDERECODOWNLOAD|\r\n") + linhaFixa({{1, zeros(1, 5)}, {7, QStringLiteral("ftp://imagens.matriz.local/cardapio")}})
       + QStringLiteral("\r\n|CADTIPOARQUIVOIMAGEM|\r\n")
       + linhaFixa({{1, zeros(1, 5)}, {7, QStringLiteral("PNG")}, {28, zeros(1, 10)}, {39, QStringLiteral("Imagens\\Produtos")}})
       + QStringLiteral("\r\n|DOWNLOADIMAGEM|\r\n")
       + linhaFixa({{1, zeros(1, 5)}, {7, zeros(1, 5)}, {13, QStringLiteral("9001")}, {74, QStringLiteral("suco-caju.png")}, {135, zeros(1, 5)}})
       + QStringLiteral("\r\n");
    secao("TIPOVENDA", QStringLiteral("SELECT * FROM CADTIPOVENDA WHERE LOJ_CODIGO = 1 AND TPV_CODIGO < 100000 ORDER BY TPV_CODIGO"), [&](const DataSetPtr &ds) {
        return linhaFixa({{1, n(ds, "TPV_CODIGO", 5)}, {7, t(ds, "TPV_NOME", 40)}, {48, n(ds, "TPV_CODIGOFC", 5)}, {54, t(ds, "TPV_DESCRICAOPRODUCAO", 20)}});
    });
    // Two codes form the key here and both have three digits in the file, hence a limit on each of
    // them in the query.
    secao("CALLRETORNOSTATUSPEDIDO", QStringLiteral("SELECT * FROM CALLRETORNOSTATUSPEDIDO WHERE LOJ_CODIGO = 1 AND CAC_CODIGO < 1000 AND CRP_CODIGO < 1000 "
                                                    "ORDER BY CAC_CODIGO, CRP_CODIGO"),
          [&](const DataSetPtr &ds) {
              return linhaFixa({{1, n(ds, "CAC_CODIGO", 3)}, {5, n(ds, "CRP_CODIGO", 3)}, {9, t(ds, "CRP_DESCRICAO", 50)}, {60, t(ds, "CRP_OBSOBRIGATORIA", 1)}});
          });
    // The reason code has five digits where the group code has three, so the two limits differ.
    secao("CALLMOTIVOSTATUSLOJA", QStringLiteral("SELECT * FROM CALLMOTIVOSTATUSLOJA WHERE LOJ_CODIGO = 1 AND CAC_CODIGO < 1000 AND CML_CODIGO < 100000 "
                                                 "ORDER BY CAC_CODIGO, CML_CODIGO"),
          [&](const DataSetPtr &ds) {
              return linhaFixa({{1, n(ds, "CAC_CODIGO", 3)}, {5, n(ds, "CML_CODIGO", 5)}, {11, t(ds, "CML_DESCRICAO", 60)}, {72, t(ds, "CML_TIPOSTATUS", 1)}});
          });
    secao("CADCOMPOSICAOOPERACAO", QStringLiteral("SELECT * FROM CADCOMPOSICAOOPERACAO WHERE LOJ_CODIGO = 1 AND COP_CODIGO < 1000 ORDER BY COP_CODIGO"),
          [&](const DataSetPtr &ds) {
              // Texts and numbers alternate in this line, and the numbers are limited to three
              // digits. Only the operation code is checked by the query; priority and the two
              // counts are expected to be small.
              return linhaFixa({{1, n(ds, "COP_CODIGO", 3)}, {5, t(ds, "COP_TIPO", 1)}, {7, t(ds, "COP_DESCRICAOTELA", 20)}, {28, t(ds, "COP_DESCCUPOMPRODUCAO", 20)},
                                {49, t(ds, "COP_TRABOPERACAO", 1)}, {51, t(ds, "COP_CATEGORIZARINGREDIENTE", 1)}, {53, t(ds, "COP_TRABCHECKBOX", 1)},
                                {55, n(ds, "COP_PRIORIDADE", 3)}, {59, t(ds, "COP_CONSIDERARVALOR", 1)}, {61, n(ds, "COP_NUMLANCTOMAX", 3)},
                                {65, n(ds, "COP_NUMLANCTOMIN", 3)}});
          });
    // Sorted by the composed product, then the ingredient, then the operation, so the lines of one
    // product stand together.
    secao("CONFIGPRODUTOCOMPOSICAO", QStringLiteral("SELECT * FROM CONFIGPRODUTOCOMPOSICAO WHERE LOJ_CODIGO = 1 AND COP_CODIGO < 1000 ORDER BY PRO_CODIGO, CPC_CODPRODUTO, COP_CODIGO"),
          [&](const DataSetPtr &ds) {
              return linhaFixa({{1, n(ds, "PRO_CODIGO", 9)}, {11, n(ds, "CPC_CODPRODUTO", 9)}, {21, n(ds, "COP_CODIGO", 3)}, {25, n(ds, "CPC_PRIORIDADE", 5)},
                                {31, t(ds, "CPC_REPETIR", 1)}, {33, n(ds, "CPC_QTDELANCTO", 3)}, {37, n(ds, "CPC_NUMLANCTOMAX", 3)}});
          });
    r += QStringLiteral("|CADLEGENDA|\r\n") + linhaFixa({{1, zeros(1, 10)}, {12, QStringLiteral("S")}, {14, QStringLiteral("Contém glúten")}}) + QStringLiteral("\r\n");
    secao("PROMOCAOPRODUTOITEM", QStringLiteral("SELECT * FROM PROMOCAOPRODUTOITEM WHERE LOJ_CODIGO = 1 ORDER BY PRP_CODIGO, PPI_SEQ"), [&](const DataSetPtr &ds) {
        // An open date becomes eight blanks instead of an empty text, so a promotion without a
        // start or an end keeps the following columns in place.
        auto data = [&](const char *c) {
            const QDate d = ds->FieldByName(QLatin1String(c)).asDate();
            return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
        };
        // The amount is written in the database's own number form and then brought to ten
        // characters, unlike the raw integers used for quantities in other sections.
        auto valor = [&](const char *c) { return TMDDatabase::FloatToStrSGBD(ds->FieldByName(QLatin1String(c)).asCurrency()).left(10).leftJustified(10); };
        return linhaFixa({{1, n(ds, "PRP_CODIGO", 10)}, {12, n(ds, "PPI_SEQ", 10)}, {23, n(ds, "PRO_CODIGO", 10)}, {34, t(ds, "PPI_DOM", 1)},
                          {36, t(ds, "PPI_SEG", 1)}, {38, t(ds, "PPI_TER", 1)}, {40, t(ds, "PPI_QUA", 1)}, {42, t(ds, "PPI_QUI", 1)},
                          {44, t(ds, "PPI_SEX", 1)}, {46, t(ds, "PPI_SAB", 1)}, {48, valor("PPI_VALOR")}, {59, QStringLiteral("N")},
                          {61, data("PPI_DTINICIO")}, {70, data("PPI_DTFIM")}, {79, valor("PPI_VALORMIX")}});
    });
    // A further identification section at the end, with today's date at column 29 and blanks
    // before it. Here the day comes first, whereas the section that opens the product file writes
    // the year first.
    r += QStringLiteral("|IDENTIFICACAO|\r\n") + linhaFixa({{29, QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))}}) + QStringLiteral("\r\n");
    return r;
}

} // namespace

bool definirAtualizacaoTabelas(const QString &pasta, int porta, QString &erro)
{
    // The synchronisation is switched on first because it gives the store its codes 045 and 123 at
    // the head office, and the file names and the opening line below are built with these same
    // numbers. A change there has to be repeated here.
    if (!definirSincronismo(pasta, true, porta, erro))
        return false;
    // The programme must exist before registrosDaMatriz reads the loyalty table, so that the
    // product file carries it. definirCupons writes the same programme number under another name,
    // and the later of the two runs gives the name.
    if (!executarNaLoja(pasta,
                        {{QStringLiteral("UPDATE OR INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) "
                                         "VALUES (1, 1, 'Clube da Matriz', 'S') MATCHING (LOJ_CODIGO, FID_CODIGO)"),
                          {}}},
                        erro))
        return false;
    const QString destino = QDir(QDir(pasta).absolutePath()).filePath(QStringLiteral("matriz-tabelas"));
    QString produtos = QStringLiteral("|IDENTIFICACAO|\r\n") + linhaFixa({{9, zeros(45, 9)}, {19, zeros(123, 9)}, {29, QStringLiteral("20250101")}})
                     + QStringLiteral("\r\n|GRVENDA|\r\n");
    QString estoque = QStringLiteral("|ESTPOSICAO|\r\n");
    try {
        TMDCore md;
        md.abrirConexao(params(QDir(QDir(pasta).absolutePath()).filePath(NomeLoja)));
        // registrosDaMatriz takes a plain TMDDatabase, so the queries here use the same view of
        // the object and share its connection.
        TMDDatabase &db = md;
        DataSetPtr ds;
        // Groups and products are the heart of the file, and a failed query on them ends the
        // function. The sections further down are left empty instead when their query fails.
        if (db.Consultar(QStringLiteral("SELECT GRP_CODIGO, GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = 1 AND GRP_ATIVO = 'S' "
                                        "AND GRP_CODIGO < 1000 ORDER BY GRP_CODIGO"),
                         ds, TMDDatabase::ibtAuxiliar)
            != TMDDatabase::rsOk) {
            erro = QStringLiteral("grupos não lidos");
            return false;
        }
        // Remembers the first group in code order, under which the new product at the end is
        // filed. It stays 0 when the store has no active group.
        int primeiroGrupo = 0;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const int g = int(ds->FieldByName(QStringLiteral("GRP_CODIGO")).asInteger());
            if (primeiroGrupo == 0)
                primeiroGrupo = g;
            produtos += linhaFixa({{1, zeros(g, 3)}, {5, ds->FieldByName(QStringLiteral("GRP_DESCRICAO")).asString().left(30)}}) + QStringLiteral("\r\n");
        }
        produtos += QStringLiteral("|PRODUTO|\r\n");
        // One row per active price level, sorted by product and then by level. The loop below
        // depends on that order: it closes a product's line as soon as the code changes, so
        // scattered rows would give several lines for one product.
        if (db.Consultar(QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, P.GRP_CODIGO, N.PNI_DESCRICAO, N.PNI_VALOR, P.PRO_CODIGOREFERENCIA "
                                        "FROM CADPRODUTO P JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                                        "WHERE P.LOJ_CODIGO = 1 AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' AND P.PRO_CODIGO < 100000 "
                                        "AND P.GRP_CODIGO < 1000 ORDER BY P.PRO_CODIGO, N.PNI_NIVEL"),
                         ds, TMDDatabase::ibtAuxiliar)
            != TMDDatabase::rsOk) {
            erro = QStringLiteral("produtos não lidos");
            return false;
        }
        // One line per product, its active levels in its slots; the head office raises the first
        // product's first price by 0,50.
        QString linha;
        // No product has the code -1, so the first row always opens a new line, and fechar knows
        // by it that there is nothing to close yet.
        qint64 atual = -1;
        int slot = 0;
        bool primeiro = true;
        auto fechar = [&] {
            if (atual >= 0)
                produtos += linha + QStringLiteral("\r\n");
        };
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const qint64 cod = ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger();
            if (cod != atual) {
                fechar();
                atual = cod;
                slot = 0;
                // The line is laid out once at its full width by the blank at column 586. The
                // slots and the reference code are then replaced in place, which needs those
                // positions to exist already.
                linha = linhaFixa({{1, zeros(cod, 5)}, {7, ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().left(40)},
                                   {48, ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString().left(2).leftJustified(2, QLatin1Char(' '))},
                                   {51, zeros(ds->FieldByName(QStringLiteral("GRP_CODIGO")).asInteger(), 3)}, {586, QStringLiteral(" ")}});
                // The product's reference product, which the update links again.
                if (!ds->FieldByName(QStringLiteral("PRO_CODIGOREFERENCIA")).isNull())
                    linha.replace(566 - 1, 10, zeros(ds->FieldByName(QStringLiteral("PRO_CODIGOREFERENCIA")).asInteger(), 10));
            }
            // The file has five slots per product. Levels beyond the fifth are skipped, not moved
            // to a second line.
            if (slot >= 5)
                continue;
            // The raw value counts ten-thousandths, so dividing by 100 gives cents: 5,50 is 55000
            // raw and becomes 550.
            qint64 centavos = ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency().raw() / 100;
            // Only the first price of the whole file is raised, to give the update one visible
            // difference. With 550 cents it goes out as 600. The flag is cleared here, so the
            // other products keep the store's prices.
            if (primeiro) {
                centavos += 50;
                primeiro = false;
            }
            // Slots are 30 columns apart, with the description from 79 and the price from 98. The
            // second slot thus uses 109 and 128, the fifth 199 and 218. The minus one turns the
            // file's column into an index.
            linha.replace(79 + 30 * slot - 1, 5, ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString().left(5).leftJustified(5, QLatin1Char(' ')));
            // A price below one cent goes out as one cent, so a product without a price does not
            // reach the update as zero.
            linha.replace(98 + 30 * slot - 1, 10, zeros(qMax<qint64>(centavos, 1), 10));
            ++slot;
        }
        // The loop closes a line when the next product begins, so the last product has to be
        // closed here.
        fechar();
        // A product the store does not have yet, in the first group, with a single level at 7,90
        // in the columns of the first slot. The promotion and the stand of images refer to it by
        // the same code 9001.
        produtos += linhaFixa({{1, zeros(9001, 5)}, {7, QStringLiteral("Suco de Caju da Matriz")}, {48, QStringLiteral("UN")},
                               {51, zeros(primeiroGrupo, 3)}, {79, QStringLiteral("300ML")}, {98, zeros(790, 10)}, {586, QStringLiteral(" ")}})
                  + QStringLiteral("\r\n");
        // The registers the head office lists whole: stock items (in one item group), technical
        // sheets and payment methods, as the store has them.
        produtos += QStringLiteral("|GRITENS|\r\n") + linhaFixa({{1, QStringLiteral("001")}, {5, QStringLiteral("Insumos")}}) + QStringLiteral("\r\n|MATPRIMA|\r\n");
        // One pass over the stock items fills two files: a line in the stock file, with a position
        // of 10.0 for each item, and a line in the product file. Both therefore list the same
        // items.
        if (db.Consultar(QStringLiteral("SELECT ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_COMPOE FROM CADITEMESTOQUE WHERE LOJ_CODIGO = 1 "
                                        "AND ITE_CODIGO < 100000 ORDER BY ITE_CODIGO"),
                         ds, TMDDatabase::ibtAuxiliar)
            == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next()) {
                const qint64 item = ds->FieldByName(QStringLiteral("ITE_CODIGO")).asInteger();
                estoque += zeros(item, 9) + QStringLiteral(" 10.0\r\n");
                // The last field is padded with "S", so an item whose flag is empty counts as
                // taking part in compositions.
                produtos += linhaFixa({{1, QStringLiteral("001")}, {5, zeros(item, 5)}, {11, ds->FieldByName(QStringLiteral("ITE_DESCRICAO")).asString().left(40)},
                                       {52, ds->FieldByName(QStringLiteral("ITE_UNIDADE")).asString().left(2).leftJustified(2, QLatin1Char(' '))},
                                       {55, ds->FieldByName(QStringLiteral("ITE_COMPOE")).asString().left(1).leftJustified(1, QLatin1Char('S'))}})
                          + QStringLiteral("\r\n");
            }
        produtos += QStringLiteral("|COMPOSIC|\r\n");
        // Product, level and item are limited to the five, one and five digits that the line has
        // for them. The numbers in ORDER BY stand for the first three columns of the query.
        if (db.Consultar(QStringLiteral("SELECT PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE FROM FICHATECNICA WHERE LOJ_CODIGO = 1 "
                                        "AND PRO_CODIGO < 100000 AND ITE_CODIGO < 100000 AND PNI_NIVEL < 10 ORDER BY 1, 2, 3"),
                         ds, TMDDatabase::ibtAuxiliar)
            == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next())
                produtos += linhaFixa({{1, zeros(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger(), 5)},
                                       {7, QString::number(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger())},
                                       {9, zeros(ds->FieldByName(QStringLiteral("ITE_CODIGO")).asInteger(), 5)},
                                       {15, zeros(ds->FieldByName(QStringLiteral("FCT_QTDE")).asCurrency().raw(), 10)}})
                          + QStringLiteral("\r\n");
        produtos += QStringLiteral("|FINALIZADOR|\r\n");
        // Only active methods with a code of up to three digits are listed, in code order.
        if (db.Consultar(QStringLiteral("SELECT FIN_CODIGO, FIN_NOME, FIN_DEBITO, FIN_CVALE, FIN_EMITCVALE, FIN_TIPOTEF, FIN_TIPOELETRONICO, "
                                        "FIN_CALLCODIGO, FIN_PRIORIDADE FROM CADFINALIZADOR WHERE LOJ_CODIGO = 1 AND FIN_ATIVO = 'S' "
                                        "AND FIN_CODIGO < 1000 ORDER BY FIN_CODIGO"),
                         ds, TMDDatabase::ibtAuxiliar)
            == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next()) {
                auto t = [&](const char *c, int n) {
                    return ds->FieldByName(QLatin1String(c)).asString().trimmed().left(n).leftJustified(n, QLatin1Char(' '));
                };
                // A priority that was not set is sent as blanks and not as 000, which would be a
                // priority of its own.
                const QString prio = ds->FieldByName(QStringLiteral("FIN_PRIORIDADE")).isNull()
                                       ? QStringLiteral("   ")
                                       : zeros(ds->FieldByName(QStringLiteral("FIN_PRIORIDADE")).asInteger(), 3);
                // The debit flag is translated and not copied: "S" becomes "D", anything else a
                // blank. The other flags go out as the store has them.
                produtos += linhaFixa({{1, zeros(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger(), 3)}, {5, t("FIN_NOME", 20)},
                                       {46, t("FIN_DEBITO", 1) == QLatin1String("S") ? QStringLiteral("D") : QStringLiteral(" ")},
                                       {48, t("FIN_CVALE", 1)}, {50, t("FIN_EMITCVALE", 1)}, {52, t("FIN_TIPOTEF", 1)},
                                       {54, t("FIN_TIPOELETRONICO", 1)}, {56, t("FIN_CALLCODIGO", 10)}, {67, prio}})
                          + QStringLiteral("\r\n");
            }
        produtos += registrosDaMatriz(db);
    } catch (const FbError &e) {
        erro = e.message();
        return false;
    }
    // The three sections refer to each other by number: promotion 1, its option 1, which gives
    // product 9001, and a coupon that names both. The columns touch here without a blank between
    // them, for example 1 to 9 and 10 to 15 in the option line.
    const QString promocao =
        QStringLiteral("|PROMOCAO|\r\n")
        + linhaFixa({{1, zeros(1, 6)}, {16, QStringLiteral("S")}, {17, QStringLiteral("Clube da Matriz - Suco de Caju")},
                     {117, QStringLiteral("20250101")}, {125, QStringLiteral("20351231")}, {133, QStringLiteral("SSSSSSSS")}})
        + QStringLiteral("\r\n|OPCAO|\r\n")
        + linhaFixa({{1, zeros(1, 9)}, {10, zeros(1, 6)}, {25, QStringLiteral("Suco de Caju grátis")}, {125, zeros(9001, 9)}})
        + QStringLiteral("\r\n|CUPOMPROMOCIONAL|\r\n")
        + linhaFixa({{1, zeros(1, 9)}, {10, zeros(1, 6)}, {16, zeros(1, 9)}, {25, QStringLiteral("MATRIZ2025")}, {45, QStringLiteral("N")},
                     {46, QStringLiteral("N")}})
        + QStringLiteral("\r\n");
    // The ending of the names is the store's first code at the head office, and the longer names
    // also contain the second one with nine digits. These are the codes that definirSincronismo
    // put into the store's row.
    const std::vector<std::pair<QString, QString>> arquivos{
        {QStringLiteral("PRODUTO.045"), produtos},
        {QStringLiteral("aliq000000123.045"), QStringLiteral("|ALIQUOTA|\r\n009001 18,00\r\n")},
        {QStringLiteral("est000000123.045"), estoque},
        {QStringLiteral("prm000000123_1.045"), promocao},
    };
    QDir().mkpath(destino);
    // Written in Latin-1, where a character is one byte. The columns were counted in characters,
    // so UTF-8 would shift everything after an accent. The files are replaced at each run with the
    // store's current data.
    for (const auto &[nome, conteudo] : arquivos)
        if (!gravarArquivoAtomico(QDir(destino).filePath(nome), conteudo.toLatin1(), erro))
            return false;
    return true;
}

bool definirNFCe(const QString &pasta, int porta, QString &erro)
{
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // The order within the list matters: the tax codes and the reports are registered before the
    // statements that refer to them. The product statements only fill gaps. COALESCE with NULLIF
    // and TRIM treats a blank text like a null, so '49' replaces both, while a code that was set
    // stays.
    std::vector<Comando> comandos{
        {QStringLiteral("UPDATE CADPDV SET PDV_NOTAFISCALCONSUMIDOR = 'S', PDV_TIPOEMISSAOQFX = 0 "
                        "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"),
         {}},
        // The tax registration the NFC-e asks of the demo products: their NCM codes allowed and, the
        // store being in the simplified regime, a CSOSN.
        {QStringLiteral("UPDATE OR INSERT INTO CADNCM (NCM_CODIGO, NCM_DESCRICAO) VALUES ('19059090', 'Produtos de padaria') "
                        "MATCHING (NCM_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO CADNCM (NCM_CODIGO, NCM_DESCRICAO) VALUES ('21069090', 'Preparações alimentícias') "
                        "MATCHING (NCM_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO CADNCM (NCM_CODIGO, NCM_DESCRICAO) VALUES ('20091200', 'Sucos de frutas') "
                        "MATCHING (NCM_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO CADCSOSN (CSO_CODIGO, CSO_DESCRICAO) VALUES (102, 'Tributada sem permissão de crédito') "
                        "MATCHING (CSO_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE CADPRODUTO SET CSO_CODIGO = 102 WHERE LOJ_CODIGO = 1 AND CSO_CODIGO IS NULL"), {}},
        // Every product of the demo sells on the document: those the catalogue left without a tax
        // registration take the prepared food's NCM, the in-state sale's CFOP and the common indicators.
        {QStringLiteral("UPDATE RCADPRODUTO SET PRO_NCM = '21069090' WHERE LOJ_CODIGO = 1 "
                        "AND (PRO_NCM IS NULL OR TRIM(PRO_NCM) = '')"),
         {}},
        {QStringLiteral("UPDATE RCADPRODUTO SET PRO_CFOP = '5102' WHERE LOJ_CODIGO = 1 "
                        "AND (PRO_CFOP IS NULL OR TRIM(PRO_CFOP) = '')"),
         {}},
        {QStringLiteral("UPDATE CADPRODUTO SET OCS_CODIGO = COALESCE(OCS_CODIGO, 0), PIS_CST = COALESCE(NULLIF(TRIM(PIS_CST), ''), '49'), "
                        "COF_CST = COALESCE(NULLIF(TRIM(COF_CST), ''), '49'), CMI_CODIGO = COALESCE(CMI_CODIGO, 3) WHERE LOJ_CODIGO = 1"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 88, 'DANFE NFC-e') "
                        "MATCHING (LOJ_CODIGO, REL_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 88, 1, 1) "
                        "MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)"),
         {}},
        // No fiscal printer takes the card slips of an NFC-e terminal: they go to its receipt
        // printer too, whichever card client the demo is given (--tef, --tef-dedicado, --tef-sitef).
        {QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 90, 'Comprovante TEF') "
                        "MATCHING (LOJ_CODIGO, REL_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 90, 1, 1) "
                        "MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)"),
         {}},
        // The reasons the operator picks when cancelling a document from the fiscal document console.
        {QStringLiteral("UPDATE OR INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO, JUS_ATIVO) "
                        "VALUES (1, 1, 'VENDA LANCADA EM DUPLICIDADE', 'C', 'S') MATCHING (LOJ_CODIGO, JUS_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO, JUS_ATIVO) "
                        "VALUES (1, 2, 'DESISTENCIA DO CONSUMIDOR', 'C', 'S') MATCHING (LOJ_CODIGO, JUS_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, JUS_CODIGO) VALUES (1, 2) MATCHING (LOJ_CODIGO)"), {}},
    };
    // The port has to become text at run time, which is why the values are QString. Both kinds of
    // document use the same address and port, so there is one middleware for the two.
    const std::pair<const char *, QString> valores[] = {
        {"CFG_EMITIRNFC", QStringLiteral("S")},
        {"CFG_NFEQFXENDERECO", QStringLiteral("127.0.0.1")},
        {"CFG_NFEQFXPORTA", QString::number(porta)},
        {"CFG_NFCESERIEPADRAO", QStringLiteral("1")},
        {"CFG_NFCECFOPPADRAO", QStringLiteral("5102")},
        {"CFG_NFCEAMBIENTE", QStringLiteral("0")},
        {"CFG_NFCETIPOEMISSAO", QStringLiteral("0")},
        {"CFG_NFCEIMPDANFE", QStringLiteral("S")},
        {"CFG_NFCEDANFENUMVIAS", QStringLiteral("1")},
        {"CFG_NFEIMPDETALHEVENDADANFE", QStringLiteral("S")},
        {"CFG_NFCEIMPDETALHEVENDA", QStringLiteral("S")},
        {"CFG_NFCEDETALHEVENDANUMVIAS", QStringLiteral("1")},
        // The NF-e written by hand goes through the same middleware.
        {"CFG_EMITIRNFE", QStringLiteral("S")},
        {"CFG_NFETIPOEMISSAO", QStringLiteral("1")},
        {"CFG_NFESERIEPADRAO", QStringLiteral("1")},
        {"CFG_NFECFOPPADRAO", QStringLiteral("5102")},
        {"CFG_NFEAMBIENTE", QStringLiteral("1")},
    };
    for (const auto &[chave, valor] : valores)
        comandos.push_back({config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), valor}}});
    // Committed before the state is read back below. When the state turns out to be unusable, the
    // function reports it, but the settings above are already in the store.
    if (!executarNaLoja(pasta, comandos, erro))
        return false;
    // The middleware issues for the store's state, as an installation sets it up: its access keys
    // carry the state's code and its DANFE the state's consultation site. A behaviour file the
    // tester already has keeps its lines; only the state is written (again).
    QString uf;
    try {
        auto att = FbAttachment::attach(params(QDir(QDir(pasta).absolutePath()).filePath(NomeLoja)));
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT LOJ_UF FROM CADLOJA WHERE LOJ_CODIGO = 1"));
        uf = ds->IsEmpty() ? QString() : ds->Field(0).asString().trimmed();
    } catch (const FbError &e) {
        erro = QStringLiteral("não foi possível ler o estado da loja: %1").arg(QString::fromUtf8(e.what()));
        return false;
    }
    // The code is looked up before any file is written. A blank or unknown state ends here with a
    // message, so no access key is built with a state code of 0.
    const int cUF = TGerarNotaNFCE::CodigoUF(uf);
    if (cUF <= 0) {
        erro = QStringLiteral("o estado da loja (%1) não tem código de UF").arg(uf);
        return false;
    }
    const QString pastaSim = QDir(pasta).filePath(QStringLiteral("qfx-sim"));
    if (!QDir().mkpath(pastaSim)) {
        erro = QStringLiteral("não foi possível criar a pasta %1").arg(pastaSim);
        return false;
    }
    const QString comportamento = QDir(pastaSim).filePath(QStringLiteral("comportamento.txt"));
    // Collects the lines to keep. Without a file it stays empty, and the new file then holds just
    // the state line.
    QByteArray linhas;
    if (QFile f(comportamento); f.open(QIODevice::ReadOnly))
        for (const QByteArray &l : f.readAll().split('\n'))
            if (!l.trimmed().isEmpty() && !l.trimmed().startsWith("cUF="))
                linhas += l.trimmed() + '\n';
    // The old state lines were left out above, so exactly one remains: a file with the lines x=1
    // and cUF=33 becomes x=1 and cUF=35 for a store whose state has the code 35. Blank lines
    // disappear on the way.
    linhas += "cUF=" + QByteArray::number(cUF) + '\n';
    // The port file below is written only after this one is in place, so whatever is started by
    // the port file already finds its behaviour.
    if (!gravarArquivoAtomico(comportamento, linhas, erro))
        return false;
    // scripts/run.sh starts the stand-in on this port when the file is there.
    return gravarArquivoAtomico(QDir(pasta).filePath(QStringLiteral("qfx-sim.porta")), QByteArray::number(porta) + '\n', erro);
}

} // namespace DemoSetup

namespace DemoSetup {

bool definirFidelidade(const QString &pasta, int porta, QString &erro)
{
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // The discount rule has a fixed sequence number as its key, so a second run rewrites the rule.
    // It covers product 1 at level 1 with the type "%", a value of 10 and a minimum quantity of 2.
    std::vector<Comando> comandos{
        {QStringLiteral("UPDATE OR INSERT INTO CADPRODUTODESCTO (LOJ_CODIGO, PDE_SEQUENCIA, PRO_CODIGO, PNI_NIVEL, PDE_TIPOVENDA, "
                        "PDE_MOMENTO, PDE_TIPO, PDE_VALOR, PDE_QTDEMIN, PDE_ATIVO, PDE_CLIENTELISTA) VALUES "
                        "(1, 1901, 1, 1, 1, 'S', '%', 10, 2, 'S', 'N') MATCHING (LOJ_CODIGO, PDE_SEQUENCIA)"),
         {}},
    };
    // The address is built from the port and the general discount rules are switched on with it,
    // since the rule above would have no effect while they are off.
    const std::pair<const char *, QString> valores[] = {
        {"CFG_QUIRMFIDELIDADE", QStringLiteral("S")},
        {"CFG_QUIRMENDERECOWS", QStringLiteral("http://127.0.0.1:%1/quirm").arg(porta)},
        {"CFG_QUIRMCODIGOLOJA", QStringLiteral("1")},
        {"CFG_TRABREGRADESCONTO", QStringLiteral("S")},
    };
    for (const auto &[chave, valor] : valores)
        comandos.push_back({config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), valor}}});
    if (!executarNaLoja(pasta, comandos, erro))
        return false;
    // scripts/run.sh starts the stand-in on this port when the file is there.
    return gravarArquivoAtomico(QDir(pasta).filePath(QStringLiteral("fidelidade-sim.porta")), QByteArray::number(porta) + '\n', erro);
}

bool definirPedidosDeliveryTouch(const QString &pasta, QString &erro)
{
    // Both the sale kind and its touch screen are turned on, where definirDeliveryTouch changes
    // the screen alone.
    std::vector<Comando> comandos{
        {QStringLiteral("UPDATE CADPDV SET PDV_VDDELIVERY = 'S', PDV_TOUCHVDDELIVERY = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"), {}},
        {QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_EXIBIRTCTMVENDAS', 'S') "
                        "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
         {}}};
    // Orders 101 and 102 open, 103 dispatched; high sale numbers, clear of the day's counter. They
    // were taken a while before the store is set up (never at a time still to come), earlier on
    // the same day.
    struct Pedido
    {
        int venda, numero;
        const char *situacao;
        int minutosAntes;
        int itens;
    };
    // One reading of the clock serves all three orders. The day is taken from the same reading, so
    // an order cannot get the date of one day and the time of another when the run passes
    // midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate hoje = agora.date();
    // The amounts follow from the items at 4,50 and the fee of 5: order 101 with two items comes
    // to 9,00 and 14,00, order 103 with three items to 13,50 and 18,50. The sale number is the
    // key, so a second run on the same day resets the orders to this state with new times.
    for (const Pedido &p : {Pedido{9101, 101, "A", 40, 2}, Pedido{9102, 102, "A", 15, 1}, Pedido{9103, 103, "E", 60, 3}}) {
        const bool expedido = QLatin1String(p.situacao) == QLatin1String("E");
        const Currency bruto = Currency::fromString(QStringLiteral("4,5")) * Currency(p.itens);
        const Currency total = bruto + Currency(5);
        const QDateTime antes = agora.addSecs(-60 * p.minutosAntes);
        // An order is not allowed to fall on the day before. At 00:30 the order taken 40 minutes
        // earlier would date from 23:50, so it is opened at midnight instead; the one taken 15
        // minutes earlier keeps 00:15.
        const QDateTime abertura = antes.date() < hoje ? QDateTime(hoje, QTime(0, 0)) : antes;
        // One list of values for all statements of the order. Dispatch time, courier and delivery
        // step are null while the order is open. The dispatch comes 20 minutes after the opening
        // but not later than now: opened at 00:00 and set up at 00:10, it is dispatched at 00:10.
        const SqlParams chave{{QStringLiteral("D"), hoje},
                              {QStringLiteral("V"), p.venda},
                              {QStringLiteral("N"), p.numero},
                              {QStringLiteral("S"), QString::fromLatin1(p.situacao)},
                              {QStringLiteral("B"), bruto},
                              {QStringLiteral("T"), total},
                              {QStringLiteral("Q"), p.itens},
                              {QStringLiteral("H"), abertura},
                              {QStringLiteral("X"), expedido ? SqlValue(std::min(abertura.addSecs(20 * 60), agora)) : SqlValue()},
                              {QStringLiteral("E"), expedido ? SqlValue(20) : SqlValue()},
                              {QStringLiteral("TE"), expedido ? SqlValue(QStringLiteral("2")) : SqlValue()}};
        // Each statement takes only the parameters it names.
        const auto adicionar = [&comandos, &chave](const QString &sql) {
            // A parameter is taken when its name is followed by a comma or a closing parenthesis.
            // This keeps :T apart from :TE and :V from longer names, and it also means that the
            // statements must write each parameter in that way, without a blank after it.
            SqlParams p;
            for (const auto &par : chave)
                if (sql.contains(QLatin1Char(':') + par.first + QLatin1Char(',')) || sql.contains(QLatin1Char(':') + par.first + QLatin1Char(')')))
                    p.push_back(par);
            comandos.push_back({sql, p});
        };
        // The sale comes first, since the delivery data, the item and the payment that follow
        // belong to it by its number and day.
        adicionar(QStringLiteral("UPDATE OR INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, "
                                           "VEN_TIPOVENDA, VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRDESCTO, VEN_VLRTOTAL, VEN_VLRPAGO, VEN_TROCO, VEN_CF) "
                                           "VALUES (1, :D, :V, 1, 1, 2, :S, :B, 0, :T, :T, 0, 'N') "
                                           "MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)"));
        adicionar(QStringLiteral("UPDATE OR INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, "
                                           "VDE_VLRTXENTR, VDE_TIPOENTREGA, VDE_DTABERTURA, VDE_HRABERTURA, VDE_HRENVPRODUCAO, "
                                           "VDE_HREXPEDICAO, ENT_CODIGO, TVD_CODPRODUCAO, TVD_CODENTREGA) VALUES (1, :D, :V, :N, 12, 5, "
                                           "'2', :D, :H, :H, :X, :E, '1', :TE) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)"));
        adicionar(QStringLiteral("UPDATE OR INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, "
                                           "CAI_ABERTURA, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO, VIT_HORA) "
                                           "VALUES (1, :D, :V, 1, 1, 1, 1, 1, :Q, 4.5, :B, 'N', :H) "
                                           "MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO)"));
        adicionar(QStringLiteral("UPDATE OR INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                                           "VALUES (1, :D, :V, 1, 1, :T) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA)"));
        adicionar(QStringLiteral("UPDATE OR INSERT INTO VENDADELIVERYAUX (LOJ_CODIGO, VDE_NUMPEDIDO) VALUES (1, :N) "
                                           "MATCHING (LOJ_CODIGO, VDE_NUMPEDIDO)"));
    }
    return executarNaLoja(pasta, comandos, erro);
}

// The tax authority's reception service stand-in (fisco-sim) on the port, with a Z reduction of
// January and that month's stock count waiting to be sent.
bool definirFisco(const QString &pasta, int porta, QString &erro)
{
    // The serial number is the one criar registers for the terminal's printer. The "N" marks say
    // that the reduction and the stock count have not been sent, and as the rows are overwritten,
    // a new run makes them wait again. The two stock lines belong to the count named in the last
    // statement.
    return executarNaLoja(
        pasta,
        {{QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_URLTRANSMISSAOARQUIVOSPAF', :U) "
                         "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
          {{QStringLiteral("U"), QStringLiteral("http://127.0.0.1:%1/Recepcao.asmx").arg(porta)}}},
         {QStringLiteral("UPDATE OR INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOINI, ARM_COOFIM, ARM_CRZ, "
                         "ARM_CRO, ARM_VENDABRUTA, ARM_GTFIM, ARM_AT, ARM_OPNF, ARM_MANUAL, ARM_PAFENVIADO) VALUES (1, 9001, '2026-01-31', "
                         "'BE0000000SIM00000001', 1, 1, 58, 90, 1, 412.50, 412.50, 0, 0, 'S', 'N') MATCHING (LOJ_CODIGO, ARM_CONTROLE)"),
          {}},
         {QStringLiteral("UPDATE OR INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_QTDE, CTI_VALOR) "
                         "VALUES (1, 1, '2026-01-01', 1, 12.5, 18) MATCHING (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO)"),
          {}},
         {QStringLiteral("UPDATE OR INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_QTDE, CTI_VALOR) "
                         "VALUES (1, 1, '2026-01-01', 2, 4, 60) MATCHING (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO)"),
          {}},
         {QStringLiteral("UPDATE OR INSERT INTO EXPESTCONTAGEMINICIAL (LOJ_CODIGO, CTI_REFERENCIA, DPE_CODIGO, CTI_PAFENVIADO, CTI_PAFDATAGERACAO) "
                         "VALUES (1, '2026-01-01', 1, 'N', '2026-01-02') MATCHING (LOJ_CODIGO, CTI_REFERENCIA, DPE_CODIGO)"),
          {}}},
        erro);
}

} // namespace DemoSetup

namespace DemoSetup {

bool definirServidorCaixa(const QString &pasta, QStringList &relatorio, QString &erro)
{
    // A complete second store inside the first one's folder, with databases, settings and key of
    // its own.
    const QString servidor = QDir(QDir(pasta).absolutePath()).filePath(QStringLiteral("ServidorCaixa"));
    // The steps are chained, so the first failure ends the work with its message in erro. criar
    // keeps a printer folder that is already set in the environment; when an earlier call in the
    // same process has set it, both stores share the simulated printer.
    if (!criar(servidor, relatorio, erro) || !definirCartaoTeclado(servidor, true, erro) || !definirCartaoTeclado(pasta, true, erro))
        return false;
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // Takes the value as QString, since one of the settings is a path that is only known at run
    // time.
    const auto valor = [&config](const char *chave, const QString &v) {
        return Comando{config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), v}}};
    };
    // The cash terminal is not a card terminal of another server.
    if (!executarNaLoja(servidor, {valor("CFG_CARTRABSERVIDORCAIXA", QStringLiteral("N"))}, erro))
        return false;
    // This store gets the switch "S" and the other one "N", or each would look for its cards at
    // another server. The path of the other database is stored in full, so moving the data folder
    // means running the option again.
    return executarNaLoja(pasta,
                          {valor("CFG_CARTRABSERVIDORCAIXA", QStringLiteral("S")),
                           // a database of this machine; on a store network the cash terminal's host name
                           valor("CFG_CARENDSERVIDORCAIXA", QDir(servidor).filePath(NomeLoja)),
                           valor("CFG_CARFINAPADRAOTERMINAL", QStringLiteral("1")),
                           valor("CFG_SCXPRODUTOSINCRONIZADO", QStringLiteral("N"))},
                          erro);
}

// Also called by definirAutoAtendimento for the closing station. It writes the fiscal switch first
// and then the immediate closing, which replaces the "N" that definirCartaoAntecipado may have
// left.
bool definirVendaCartaoFiscal(const QString &pasta, QString &erro)
{
    if (!modoFiscalVenda(pasta, "DCF_VENDACARTAOF", erro))
        return false;
    return executarNaLoja(pasta,
                          {{QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, "
                                           "'CFG_CARFECHIMEDIATO', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                            {}}},
                          erro);
}

bool definirPedidosOnline(const QString &pasta, int porta, QString &erro)
{
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // The group 4 of the replies is fixed here, so these rows do not collide with those of the
    // call centres, which use groups 1 and 2 in the same table.
    const QString status = QStringLiteral("UPDATE OR INSERT INTO CALLRETORNOSTATUSPEDIDO (LOJ_CODIGO, CAC_CODIGO, CRP_CODIGO, CRP_DESCRICAO, "
                                          "CRP_OBSOBRIGATORIA) VALUES (1, 4, :C, :D, 'N') MATCHING (LOJ_CODIGO, CAC_CODIGO, CRP_CODIGO)");
    std::vector<Comando> comandos{
        {QStringLiteral("UPDATE CADPDV SET PDV_VDDELIVERY = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"), {}},
    };
    const std::pair<int, const char *> situacoes[] = {{2, "IMPORTADO"}, {3, "EXPEDIDO"}, {4, "ENTREGUE"},
                                                      {5, "PRONTO PARA RETIRADA"}, {6, "RECUSADO"}, {7, "CANCELADO"}};
    // The descriptions are read as UTF-8 like the other texts of this source. Each code is part of
    // the key, so a description changed by hand is put back by the next run.
    for (const auto &[codigo, descricao] : situacoes)
        comandos.push_back({status, {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), QString::fromUtf8(descricao)}}});
    // The password is enciphered while this list is being built, which sets the store's key as the
    // current one before the transaction starts. User and password are rewritten at each run, and
    // so is the address with its port.
    const std::pair<const char *, QString> valores[] = {
        {"CFG_ZUNTFOODAPP", QStringLiteral("S")},
        {"CFG_ZFDAPPDELIVERY", QStringLiteral("S")},
        {"CFG_ZFDAPPTAKEOUT", QStringLiteral("S")},
        {"CFG_ZFDAPPDELIVERYATIVO", QStringLiteral("S")},
        {"CFG_ZFDAPPTAKEOUTATIVO", QStringLiteral("S")},
        {"CFG_ZFDENDERECOWEBSERVICE", QStringLiteral("127.0.0.1:%1").arg(porta)},
        {"CFG_ZFDUSUARIOWEBSERVICE", QStringLiteral("demo")},
        {"CFG_ZFDSENHAWEBSERVICE", segredoDaLoja(pasta, QStringLiteral("demo"))},
        {"CFG_ZFDTOKENWEBSERVICE", QString()},
        {"CFG_ZFDTOKENDATA", QString()},
        {"CFG_ZFDTEMPORECARREGARCONS", QStringLiteral("30")},
    };
    for (const auto &[chave, valor] : valores)
        comandos.push_back({config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), valor}}});
    // The database comes first and the port file last, so the service is not announced for a store
    // whose settings could not be written.
    if (!executarNaLoja(pasta, comandos, erro))
        return false;
    // scripts/run.sh starts the platform's stand-in on this port when the file is there.
    return gravarArquivoAtomico(QDir(pasta).filePath(QStringLiteral("zuntfood-sim.porta")), QByteArray::number(porta) + '\n', erro);
}

bool definirConferenciaPedidos(const QString &pasta, QString &erro)
{
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                          "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // The report is registered before it is tied to printer 1 of terminal 1. The same pair of
    // statements is used for the reports of definirNFCe, with other report numbers.
    std::vector<Comando> comandos{
        {QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 83, 'Conferência de pedido') "
                        "MATCHING (LOJ_CODIGO, REL_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 83, 1, 1) "
                        "MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)"),
         {}},
    };
    // Of the four settings one is an explicit "N", which matters on a store where it was on
    // before.
    for (const auto &[chave, valor] : {std::pair{"CFG_DELIMPCUPDADOSCLI", "S"}, std::pair{"CFG_CALLIMPRCONFMOMEIMPO", "S"},
                                       std::pair{"CFG_DELIMPCONFRELGERENCIAL", "N"}, std::pair{"CFG_DELCONFERENCIANUMVIAS", "1"}})
        comandos.push_back({config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), QString::fromLatin1(valor)}}});
    return executarNaLoja(pasta, comandos, erro);
}

// Uses "V" for the printing at the sale, in the row where definirCupomDeliveryExpedicao writes
// "E", so the two options replace each other. The extra statement runs in the same transaction as
// that row.
bool definirCupomPedidosOnline(const QString &pasta, QString &erro)
{
    // An NFC-e terminal issues the invoice at the sale too.
    return cupomDeliveryFiscal(pasta, "V",
                               {{QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, "
                                                "'CFG_DELMOMENTOGERACAONFCE', 'F') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                                 {}}},
                               erro);
}

} // namespace DemoSetup

namespace DemoSetup {

bool definirCupons(const QString &pasta, QString &erro)
{
    // The promotion is valid for the whole of the current year. In the next year the demo coupons
    // are refused until the option is run again and moves both dates.
    const QDate hoje = QDate::currentDate();
    // The rows build on each other and are listed in that order: programme, promotion 1910,
    // product 1911 with its tax data and price level, and the option that ties the product to the
    // promotion. The price of the courtesy is that of its own product, so the ordinary product
    // stays at its price.
    std::vector<Comando> comandos{
        {QStringLiteral("UPDATE OR INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES "
                        "(1, 1, 'Cupons promocionais', 'S') MATCHING (LOJ_CODIGO, FID_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_ATIVO, PRM_DTINI, PRM_DTVAL, PRM_DOM, "
                        "PRM_SEG, PRM_TER, PRM_QUA, PRM_QUI, PRM_SEX, PRM_SAB, PRM_FERIADO) VALUES (1, 1910, 'Coxinha de cortesia', 'S', "
                        ":INI, :FIM, 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S') MATCHING (LOJ_CODIGO, PRM_CONTROLE)"),
         {{QStringLiteral("INI"), QDate(hoje.year(), 1, 1)}, {QStringLiteral("FIM"), QDate(hoje.year(), 12, 31)}}},
        // The courtesy is a product of its own at the coupon's symbolic price of 0,01 (its croquette
        // made by the kitchen like the one on sale, kept off the sale screens): the coupon gives it
        // for a cent, which the fiscal printer registers, alone on a sale or beside other items.
        {QStringLiteral("UPDATE OR INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, PRO_ATIVO, "
                        "PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) VALUES (1, 1911, 'Coxinha de cortesia', "
                        "'Coxinha cortesia', 'UN', 'S', 'N', 'N', 'N') MATCHING (LOJ_CODIGO, PRO_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_BALANCA, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, "
                        "PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO, PRO_ALIQTRIBUTOSFED, PRO_ALIQTRIBUTOEST, "
                        "PRO_ALIQTRIBUTOSMUN) VALUES (1, 1911, 'N', 'N', 'N', 'N', 'T', 18, 1, 1, 4.2, 18, 0) MATCHING (LOJ_CODIGO, PRO_CODIGO)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) VALUES "
                        "(1, 1911, 1, NULL, 0.01, 'S') MATCHING (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL)"),
         {}},
        {QStringLiteral("UPDATE OR INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO, PRO_CODIGO) VALUES "
                        "(1, 1910, 1910, 'Coxinha de cortesia', 1911) MATCHING (LOJ_CODIGO, POP_CONTROLE)"),
         {}},
    };
    // For the counter, the tables and the cards there is a pair of switches each: one admits the
    // programme, the other opens the coupon screen by itself. Delivery is left out here and gets
    // its pair from definirCuponsDelivery.
    for (const char *opcao : {"BALPROGFIDELIDADE", "BALIDENTCUPAUTO", "MESPROGFIDELIDADE", "MESIDENTCUPAUTO", "CARPROGFIDELIDADE",
                               "CARIDENTCUPAUTO"})
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CONFIGPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO, "
                                           "CPF_VALOR, CPF_ATIVO) VALUES (1, 1, :N, 'S', 'S') MATCHING (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO)"),
                            {{QStringLiteral("N"), QString::fromLatin1(opcao)}}});
    // The coupons take the numbers 1911 to 1915, so CORTESIA1 is coupon 1911. The mark for a used
    // coupon is written as "N" each time, which makes a coupon spent in a test usable again after
    // the next run.
    for (int i = 1; i <= 5; ++i)
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, POP_CONTROLE, "
                                           "CUP_CODIGO, CUP_CANCELADO, CUP_CONSUMIDO) VALUES (1, :C, 1910, 1910, :COD, 'N', 'N') "
                                           "MATCHING (LOJ_CODIGO, CUP_CONTROLE)"),
                            {{QStringLiteral("C"), 1910 + i}, {QStringLiteral("COD"), QStringLiteral("CORTESIA%1").arg(i)}}});
    // The coupon tile "Cupom Promocional", last among the categories of the counter and table touch
    // screens: a touch group with the special function 1 (its coupon's product kept off the screen).
    comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CADFUNCAOESPECIFICA (LOJ_CODIGO, FES_CODIGO, FES_DESCRICAO, FES_ATIVO) "
                                       "VALUES (1, 1, 'Cupom promocional', 'S') MATCHING (LOJ_CODIGO, FES_CODIGO)"),
                        {}});
    // Shown at the counter and for tables and switched off for the other kinds of sale. The
    // priority 99 puts it behind the groups with lower numbers, and the special function refers to
    // the row written just before.
    comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, "
                                       "GRT_PDESCRICAO, GRT_VDBALCAO, GRT_VDDELIVERY, GRT_VDMESA, GRT_VDCARTAO, GRT_PDA, GRT_VDAUTOATEND, "
                                       "GRT_MPRIORIDADE, GRT_PPRIORIDADE, GRT_MCORFUNDO, GRT_MCORFUNDO2, GRT_MCORFONTEDESCRICAO, "
                                       "GRT_FUNCAOESPECIFICA, FES_CODIGO, GRT_EXIBIRDESCR, GRT_EXIBIRVALOR) VALUES (1, 190, 'S', "
                                       "'Cupom Promocional', 'Cupom Promocional', 'S', 'N', 'S', 'N', 'N', 'N', 99, 99, '$00106030', "
                                       "'$0040C080', 'clWhite', 'S', 1, 'S', 'N') MATCHING (LOJ_CODIGO, GRT_CODIGO)"),
                        {}});
    // Removes other products from the group, so that it holds the courtesy alone even if the group
    // had been used for something else.
    comandos.push_back({QStringLiteral("DELETE FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 190 AND PRO_CODIGO <> 1911"), {}});
    // The product belongs to the group but is not displayed on the sale screen; it is reached
    // through a coupon and cannot be picked at its price of one cent.
    comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, "
                                       "PGT_REPETIR, PGT_EXIBIRTELAVENDA) VALUES (1, 190, 1911, 1, 'N', 'N') "
                                       "MATCHING (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO)"),
                        {}});
    comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                                       "(1, 'CFG_GRUPOVOTRABFUNCESPECIFICA', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                        {}});
    return executarNaLoja(pasta, comandos, erro);
}

bool definirCuponsDelivery(const QString &pasta, QString &erro)
{
    // The coupons themselves come from definirCupons, which also writes the programme that the two
    // switches below belong to. It commits on its own, so after a failure further down the
    // counter's coupons are in place.
    if (!definirCupons(pasta, erro))
        return false;
    std::vector<Comando> comandos;
    for (const char *opcao : {"DELPROGFIDELIDADE", "DELIDENTCUPAUTO"})
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CONFIGPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO, "
                                           "CPF_VALOR, CPF_ATIVO) VALUES (1, 1, :N, 'S', 'S') MATCHING (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO)"),
                            {{QStringLiteral("N"), QString::fromLatin1(opcao)}}});
    // A small transaction of its own with just the two delivery switches; the pairs for the other
    // kinds of sale are not touched.
    return executarNaLoja(pasta, comandos, erro);
}

namespace {

// A closed cash day four days back, for the file-based loyalty programme: two counter sales of
// terminal 1 with their items, `participante` telling what makes each take part (the Dotz card or
// the consumer's CPF). The day is left to be sent.
void diaFidelidade(std::vector<Comando> &comandos, const std::function<void(int venda, QString &coluna, SqlValue &valor)> &participante)
{
    // The day is worked out by the database in each statement, so a run on another date makes
    // another closed day and leaves the earlier one. Within the same day, the rows are overwritten
    // and the mark for the export returns to "N", which puts the day up for sending again.
    comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_DTFECHAMENTO, "
                                       "CAI_HRFECHAMENTO, CAI_DOTZEXPORTADO) VALUES (1, CURRENT_DATE - 4, 'N', CURRENT_DATE - 4, '23:30:00', 'N') "
                                       "MATCHING (LOJ_CODIGO, CAI_DATA)"),
                        {}});
    // The cash session of terminal 1 on that day, already closed. The sales below name this
    // session as their own, so it is written before them.
    comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, "
                                       "CAI_VLRINICIAL, CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) VALUES (1, 1, CURRENT_DATE - 4, 1, 'F', 100, "
                                       "'07:30:00', 2, 1) MATCHING (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA)"),
                        {}});
    struct Venda { int controle; int produto; double qtde; double unit; const char *hora; };
    // Quantity times price gives the totals: 6 at 4,50 is 27,00 and 2 at 8,00 is 16,00. Each sale
    // has a single item and a single payment, so item, sale and payment carry the same amount.
    for (const Venda &v : {Venda{9301, 1, 6, 4.5, "09:10:00"}, Venda{9302, 2, 2, 8, "15:42:00"}}) {
        const Currency total = Currency::fromDouble(v.qtde * v.unit);
        QString coluna;
        SqlValue valor;
        // The caller decides what identifies the customer: it gives the name of a column of the
        // sale and the value for it. Name and value are kept apart because only the value can be
        // bound as a parameter.
        participante(v.controle, coluna, valor);
        // The receipt number is derived from the sale number: 9301 less 9000, filled up to six
        // digits, gives 000301. Sale and receipt thus stay recognisable as a pair.
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, "
                                           "VEN_TIPOVENDA, VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRDESCTO, VEN_VLRTOTAL, VEN_VLRPAGO, VEN_TROCO, "
                                           "VEN_COO, %1) VALUES (1, CURRENT_DATE - 4, :V, 1, 1, 1, 'F', :T, 0, :T, :T, 0, :COO, :P) "
                                           "MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)")
                                .arg(coluna),
                            {{QStringLiteral("V"), v.controle}, {QStringLiteral("T"), total},
                             {QStringLiteral("COO"), QString::number(v.controle - 9000).rightJustified(6, QLatin1Char('0'))},
                             {QStringLiteral("P"), valor}}});
        // In this statement :P is the product, while in the one before it was the customer's
        // identification; each statement has a parameter list of its own, so the two do not mix.
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, "
                                           "CAI_ABERTURA, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO, VIT_HORA) "
                                           "VALUES (1, CURRENT_DATE - 4, :V, 1, 1, 1, :P, 1, :Q, :U, :T, 'N', :H) "
                                           "MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO)"),
                            {{QStringLiteral("V"), v.controle}, {QStringLiteral("P"), v.produto}, {QStringLiteral("Q"), Currency::fromDouble(v.qtde)},
                             {QStringLiteral("U"), Currency::fromDouble(v.unit)}, {QStringLiteral("T"), total},
                             {QStringLiteral("H"), QTime::fromString(QString::fromLatin1(v.hora), QStringLiteral("HH:mm:ss"))}}});
        // The counter's own record of the sale. The control number serves for all three columns,
        // as it is already unique.
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE, VBA_CTRLALEAT) "
                                           "VALUES (1, CURRENT_DATE - 4, :V, :V, :V) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)"),
                            {{QStringLiteral("V"), v.controle}}});
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, "
                                           "VFI_VALOR) VALUES (1, CURRENT_DATE - 4, :V, 1, 1, :T) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, "
                                           "VFI_NUMFINA)"),
                            {{QStringLiteral("V"), v.controle}, {QStringLiteral("T"), total}}});
    }
}

// The Dotz card reader of the demo: the installation's fixed string of the card library in the
// terminal's settings, and the swipe the card program's stand-in gives (when the card program is
// set up, `--tef`).
bool leituraDotz(const QString &pasta, QString &erro)
{
    static const QString fixa = QStringLiteral("314159265358979323846264338327950288419716939937");
    IniFile pdv(QDir(pasta).filePath(QStringLiteral("PDVMendro.Ini")));
    // Goes into the file that criar wrote for the terminal, next to the terminal number, and is
    // written at each call.
    pdv.writeString(QStringLiteral("Dotz"), QStringLiteral("ChaveDadoAberto"), fixa);
    if (!pdv.save()) {
        erro = QStringLiteral("não foi possível gravar PDVMendro.Ini");
        return false;
    }
    const QString gp = QDir(pasta).filePath(QStringLiteral("tef/gp-sim.ini"));
    // Without the settings file of the card program there is nothing to add, and this counts as
    // success. The card option therefore has to be run first if the simulated swipe is wanted.
    if (!QFile::exists(gp))
        return true;
    QFile f(gp);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("não foi possível ler %1").arg(gp);
        return false;
    }
    QByteArray texto = f.readAll();
    // Closed before the same file is replaced further down.
    f.close();
    // A swipe line that is already there is kept, so the option can be repeated without adding a
    // second one. The new line is appended as it is, which relies on the file ending with a line
    // break, as definirTEF writes it.
    if (texto.contains("cartao_dotz="))
        return true;
    // Card 6367000000000012 under the fixed string above; quoted, since ";" opens a comment.
    texto += "cartao_dotz=\";9408592653589705=2912?\"\n";
    return gravarArquivoAtomico(gp, texto, erro);
}

} // namespace

namespace {

// The partner's FTP server: `endereco` on the local machine's port 2121, user and password "demo"
// (any FTP server there; the guide names one). Every text column under the store's secrets key, as
// the settings dialog saves the row.
void ftpFidelidade(const QString &pasta, std::vector<Comando> &comandos, const char *endereco)
{
    // Returns a value ready to be bound. Each call takes the key from the store's Mendro.Ini, so
    // the folder must be one that criar has prepared.
    const auto cifrar = [&](const char *t) { return SqlValue(segredoDaLoja(pasta, QString::fromLatin1(t))); };
    // The table has no store column to match on, so the row is replaced by deleting and inserting.
    // Both statements are in the same transaction as the caller's others, and a failure brings the
    // old row back.
    comandos.push_back({QStringLiteral("DELETE FROM CONFIGDOTZ"), {}});
    // The port is a number and stays readable; the text columns go in enciphered, the two flags
    // included. Whichever of the two loyalty options ran last has its address here.
    comandos.push_back({QStringLiteral("INSERT INTO CONFIGDOTZ (DTZ_FTPENDERECO, DTZ_FTPPORTA, DTZ_FTPUSUARIO, DTZ_FTPSENHA, DTZ_FTPPASSIVO, "
                                       "DTZ_FTPPROXY) VALUES (:H, 2121, :U, :S, :PA, :PR)"),
                        {{QStringLiteral("H"), cifrar(endereco)}, {QStringLiteral("U"), cifrar("demo")},
                         {QStringLiteral("S"), cifrar("demo")}, {QStringLiteral("PA"), cifrar("S")}, {QStringLiteral("PR"), cifrar("N")}}});
}

// The manager may open the loyalty programme's day-file screen and its points report, on his user
// and on his profile (a store made before the screens existed has neither).
void concederTelasFidelidade(std::vector<Comando> &comandos)
{
    for (const char *tela : {"FRMRELDOTZ", "FRMGERARARQDOTZ"}) {
        const SqlParams f{{QStringLiteral("F"), QString::fromLatin1(tela)}};
        // The right of the manager's own user is overwritten with "2", also when he had another
        // one before.
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                           "VALUES (1, 'GERENTE', :F, '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"),
                            f});
        // Gives the right to the manager's profile if he has one: a profile number that is null or
        // 0 yields no source row and the statement does nothing. As there is only a branch for
        // rows that do not match, a right already set on the profile stays as it is.
        comandos.push_back({QStringLiteral("MERGE INTO CADPERFILPERMISSAO P USING (SELECT U.PER_CODIGO FROM CADUSUARIO U WHERE U.USU_NOME = 'GERENTE' "
                                           "AND COALESCE(U.PER_CODIGO, 0) > 0) S ON P.LOJ_CODIGO = 1 AND P.PER_CODIGO = S.PER_CODIGO "
                                           "AND P.PRG_FORM = :F WHEN NOT MATCHED THEN INSERT (LOJ_CODIGO, PER_CODIGO, PRG_FORM, "
                                           "PER_TIPOACESSO) VALUES (1, S.PER_CODIGO, :F, '2')"),
                            f});
    }
}

} // namespace

bool definirDescontos(const QString &pasta, QString &erro)
{
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    std::vector<Comando> comandos;
    // The loyalty type "1" is in the row where definirVantagens writes "2", and the partner's code
    // is shared in the same way, so a store works with one of the two programmes at a time.
    const std::pair<const char *, const char *> valores[] = {
        {"CFG_DESCTRABCADASTRO", "S"}, {"CFG_TRABREGRADESCONTO", "S"}, {"CFG_FIDELIDADETIPO", "1"},
        {"CFG_DOTZPARCEIRO", "123"},   {"CFG_DOTZLOJA", "45"},         {"CFG_DOTZNOMEPARCEIRO", "Padaria Demo"},
    };
    for (const auto &[chave, valor] : valores)
        comandos.push_back({config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), QString::fromLatin1(valor)}}});
    // One statement for both discounts. The kind, the value and the need for the manager's
    // approval are parameters, the active flag is fixed.
    const QString desconto = QStringLiteral("UPDATE OR INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, "
                                            "DSC_AUTGER, DSC_ATIVO) VALUES (1, :C, :D, :T, :V, :G, 'S') MATCHING (LOJ_CODIGO, DSC_CODIGO)");
    comandos.push_back({desconto, {{QStringLiteral("C"), 1}, {QStringLiteral("D"), QStringLiteral("ANIVERSARIANTE")}, {QStringLiteral("T"), QStringLiteral("P")},
                                   {QStringLiteral("V"), Currency(10)}, {QStringLiteral("G"), QStringLiteral("N")}}});
    // Unlike the first, this discount is of type "V" and has the approval flag on, so both kinds
    // and both ways of granting a discount can be tried.
    comandos.push_back({desconto, {{QStringLiteral("C"), 2}, {QStringLiteral("D"), QStringLiteral("CORTESIA GERENTE")}, {QStringLiteral("T"), QStringLiteral("V")},
                                   {QStringLiteral("V"), Currency(5)}, {QStringLiteral("G"), QStringLiteral("S")}}});
    // Raises the counter to the highest code used above, but does not lower it. A store whose
    // counter is already at 7 keeps 7, so codes given out since are not given out again.
    comandos.push_back({QStringLiteral("UPDATE CONTROLE SET DSC_CODIGO = 2 WHERE LOJ_CODIGO = 1 AND COALESCE(DSC_CODIGO, 0) < 2"), {}});
    // The manager may use both discount screens.
    for (const char *tela : {"FRMCADDESCONTO", "frmRegrasDesconto"})
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                           "VALUES (1, 'GERENTE', :F, '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"),
                            {{QStringLiteral("F"), QString::fromLatin1(tela)}}});
    concederTelasFidelidade(comandos);
    ftpFidelidade(pasta, comandos, "127.0.0.1"); // Dotz takes the files in its "Entrada/" folder
    // The fan club's coffee promotion current again: the next cash opening lists its juice option,
    // whose product the catalogue lacks.
    comandos.push_back({QStringLiteral("UPDATE CADPROMOCAO SET PRM_DTINI = CURRENT_DATE - 20, PRM_DTVAL = CURRENT_DATE + 20 "
                                       "WHERE LOJ_CODIGO = 1 AND PRM_CONTROLE = 900"),
                        {}});
    // A closed day with two sales carrying a Dotz card, for the day files and the points report.
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::StringBasica);
    // The card goes into its own column, enciphered under the program's built-in key and not under
    // the store's secrets key. The two sales get different cards, so the points report has two
    // customers to show.
    diaFidelidade(comandos, [&chave](int venda, QString &coluna, SqlValue &valor) {
        coluna = QStringLiteral("VEN_DOTZID");
        valor = Untfuncoes::Criptografar(venda == 9301 ? QStringLiteral("6367000000000012") : QStringLiteral("6367000000000020"), chave);
    });
    // The files are touched only after the database was committed. If the second step fails, the
    // discounts are already there, and a repeated call completes the rest.
    return executarNaLoja(pasta, comandos, erro) && leituraDotz(pasta, erro);
}

bool definirVantagens(const QString &pasta, QString &erro)
{
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    std::vector<Comando> comandos;
    // Both rows are also written by definirDescontos, and the later run replaces the programme
    // type and the partner's code.
    for (const auto &[chave, valor] : {std::pair{"CFG_FIDELIDADETIPO", "2"}, std::pair{"CFG_DOTZPARCEIRO", "77"}})
        comandos.push_back({config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), QString::fromLatin1(valor)}}});
    // The store's codes at the head office name the file; its CNPJ goes in it.
    comandos.push_back({QStringLiteral("UPDATE CADLOJA SET LOJ_CODFRSITE = COALESCE(NULLIF(TRIM(LOJ_CODFRSITE), ''), '12'), "
                                       "LOJ_CODLJSITE = COALESCE(NULLIF(TRIM(LOJ_CODLJSITE), ''), '345'), "
                                       "LOJ_CNPJ = COALESCE(NULLIF(TRIM(LOJ_CNPJ), ''), '12.345.678/0001-95') WHERE LOJ_CODIGO = 1"),
                        {}});
    // The folder is part of the address here, unlike in definirDescontos, and it replaces the row
    // that option may have written.
    ftpFidelidade(pasta, comandos, "127.0.0.1/vantagens/");
    // Identifies the customers by the document column of the sale. The sale numbers are those of
    // definirDescontos, so on the same day both options write to the same two sales, each in its
    // own column.
    diaFidelidade(comandos, [](int venda, QString &coluna, SqlValue &valor) {
        coluna = QStringLiteral("VEN_CPFCNPJ");
        valor = venda == 9301 ? QStringLiteral("529.982.247-25") : QStringLiteral("111.444.777-35");
    });
    concederTelasFidelidade(comandos);
    // Statements from three helpers and from here run as one transaction, so the store does not
    // get the sales of the day without the settings to send them.
    return executarNaLoja(pasta, comandos, erro);
}

bool definirEtiquetas(const QString &pasta, QString &erro)
{
    // The statements follow the references: the printer is registered, terminal 1 gets a port for
    // it, and only then the department is directed to it. The port is a folder, so the labels end
    // up as files there. The last statement raises the printer counter to 4 only where it was
    // lower.
    return executarNaLoja(
        pasta,
        {{QStringLiteral("UPDATE OR INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, "
                         "IMP_COLUNACOMPRIMIDA, IMP_AJUSTBOB, IMP_WINDOWS, IMP_VERIFICACAO, IMP_ETIQUETA, IMP_ETIARQMODELO) "
                         "VALUES (1, 4, 'ETIQUETAS COZINHA', 'S', 1, 1, 0, 'N', 0, 'S', 'etiqueta-produto.txt') MATCHING (LOJ_CODIGO, IMP_CODIGO)"),
          {}},
         {QStringLiteral("UPDATE OR INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_PORTA) "
                         "VALUES (1, 1, 4, 'ETIQUETAS COZINHA', 'producao-etiquetas/') MATCHING (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO)"),
          {}},
         {QStringLiteral("UPDATE RELIMPRDEPTO SET IMP_CODIGO = 4, RID_FISCAL = 'N' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1 AND DPI_CODIGO = 1"), {}},
         {QStringLiteral("UPDATE CONTROLE SET IMP_CODIGO = 4 WHERE LOJ_CODIGO = 1 AND COALESCE(IMP_CODIGO, 0) < 4"), {}}},
        erro);
}

bool definirProducaoPorLancamento(const QString &pasta, QString &erro)
{
    // The value is fixed as "S" in the text, so these settings take a single parameter.
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // The sequence 1 is part of the key: the product's first route is replaced by 3, and routes
    // with other sequence numbers stay.
    const QString rota = QStringLiteral("UPDATE OR INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO) "
                                        "VALUES (1, :P, 1, 3) MATCHING (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA)");
    return executarNaLoja(pasta,
                          {{config, {{QStringLiteral("K"), QStringLiteral("CFG_MESTRPPORLANCTO")}}},
                           {config, {{QStringLiteral("K"), QStringLiteral("CFG_CARTRPPORLANCTO")}}},
                           {rota, {{QStringLiteral("P"), 1}}},
                           {rota, {{QStringLiteral("P"), 2}}}},
                          erro);
}

bool definirProducaoPreVenda(const QString &pasta, QString &erro)
{
    // Uses the column that also holds the roles of definirAutoAtendimento and definirQuiosque, so
    // making the terminal a pre-sale station ends its role as a kiosk.
    return executarNaLoja(pasta,
                          {{QStringLiteral("UPDATE CADPDV SET PDV_BALTERMAUTOATENDIMENTO = 'P' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"), {}},
                           {QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, "
                                           "'CFG_BALPREVENDAIMPTRP', 'P') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                            {}}},
                          erro);
}

bool definirGivex(const QString &pasta, int porta, QString &erro)
{
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    std::vector<Comando> comandos;
    // The address is given without a protocol in front, unlike the one definirFidelidade stores;
    // each setting keeps the form its own client is given here.
    const std::pair<const char *, QString> valores[] = {
        {"CFG_FIDELIDADEZUNT", QStringLiteral("S")},
        {"CFG_ENDERECOWSZUNT", QStringLiteral("127.0.0.1:%1/givex").arg(porta)},
        {"CFG_CODIGOLOJAINTEGRACAOZUNT", QStringLiteral("1")},
        {"CFG_CHAVEINTEGRACAOZUNT", QStringLiteral("demo")},
    };
    for (const auto &[chave, valor] : valores)
        comandos.push_back({config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), valor}}});
    if (!executarNaLoja(pasta, comandos, erro))
        return false;
    // The file has the same name as the one definirFidelidade writes. Both services are thus
    // expected on a single port, and the port of the later option is the one that counts.
    return gravarArquivoAtomico(QDir(pasta).filePath(QStringLiteral("fidelidade-sim.porta")), QByteArray::number(porta) + '\n', erro);
}

bool definirExportacaoCupom(const QString &pasta, QString &erro)
{
    const QString destino = QDir(QDir(pasta).absolutePath()).filePath(QStringLiteral("ExportacaoCupom"));
    // The folder is made before the setting that names it, so the first sale after this finds a
    // place for its file.
    if (!QDir().mkpath(destino)) {
        erro = QStringLiteral("não foi possível criar a pasta %1").arg(destino);
        return false;
    }
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                          "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // The path is stored in full. When the data folder is moved, the setting still names the old
    // place until the option is run again.
    return executarNaLoja(pasta,
                          {{config, {{QStringLiteral("K"), QStringLiteral("CFG_EXPCUPOMVENDA")}, {QStringLiteral("V"), QStringLiteral("S")}}},
                           {config, {{QStringLiteral("K"), QStringLiteral("CFG_EXPCUPOMVENDAPATH")}, {QStringLiteral("V"), destino}}},
                           {config, {{QStringLiteral("K"), QStringLiteral("CFG_EXPCUPOMVENDAVERSAO")}, {QStringLiteral("V"), QStringLiteral("1")}}}},
                          erro);
}

} // namespace DemoSetup

// ---- The self-service kiosk (--quiosque).
namespace {

// The picture as the contents of a PNG file.
QByteArray emPng(const QImage &img)
{
    // The buffer writes into the array in memory, so no temporary file is needed. A picture that
    // cannot be encoded gives an empty array.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}

// A tile picture of the kiosk: a two-colour gradient with the name across it, as a PNG.
QByteArray figuraQuiosque(const QString &nome, int semente)
{
    QImage img(300, 243, QImage::Format_ARGB32);
    // The seed alone decides the colour, so a product keeps its colour from run to run. Steps of
    // 47 degrees set neighbouring codes well apart: seeds 1 and 2 give the hues 47 and 94, and
    // seed 8 wraps round to 16.
    const QColor base = QColor::fromHsv((semente * 47) % 360, 170, 230);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, base.lighter(125));
    g.setColorAt(1, base.darker(135));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QPoint(img.width() / 2, 95), 70, 70);
    QFont f = p.font();
    // Given in pixels and not in points, so the lettering has the same size on each machine,
    // whatever the resolution of its screen.
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(img.rect().adjusted(12, 150, -12, -8), Qt::AlignCenter | Qt::TextWordWrap, nome);
    // The painter has to let go of the image before it is encoded, or the picture might be read
    // while drawing is still pending.
    p.end();
    return emPng(img);
}

// A kiosk banner: a gradient the size of its screen with a title and a line under it, as a PNG.
QByteArray bannerQuiosque(const QSize &tamanho, const QString &titulo, const QString &linha, int semente)
{
    QImage img(tamanho, QImage::Format_ARGB32);
    const QColor base = QColor::fromHsv((semente * 61) % 360, 190, 220);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, img.width(), img.height());
    g.setColorAt(0, base.lighter(130));
    g.setColorAt(1, base.darker(160));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    // Derived from the shorter side, so the circle fits tall and wide banners alike: 240 for 1280
    // by 720 and 133 for 400 by 560.
    const int r = qMin(img.width(), img.height()) / 3;
    p.drawEllipse(QPoint(img.width() * 3 / 4, img.height() / 3), r, r);
    p.drawEllipse(QPoint(img.width() / 5, img.height() * 4 / 5), r / 2, r / 2);
    QFont f = p.font();
    f.setBold(true);
    // The title grows with the height but does not fall below 24 pixels. A height of 720 gives 80,
    // while the logo with its 120 would come to 13 and uses the minimum.
    f.setPixelSize(qMax(24, img.height() / 9));
    p.setFont(f);
    p.setPen(Qt::white);
    const QRect texto = img.rect().adjusted(img.width() / 12, 0, -img.width() / 12, 0);
    // Leaving out the lowest sixth lifts the centre of the title a little above the middle, which
    // makes room for the line below it.
    p.drawText(texto.adjusted(0, 0, 0, -img.height() / 6), Qt::AlignCenter | Qt::TextWordWrap, titulo);
    f.setBold(false);
    f.setPixelSize(qMax(16, img.height() / 20));
    // The painter works with its own copy of the font, so the changed size takes effect only
    // through this second call.
    p.setFont(f);
    // Starts at half the height and is aligned to the top, so it stands under the title. With an
    // empty text, as for the logo, nothing is drawn here.
    p.drawText(texto.adjusted(0, img.height() / 2, 0, -img.height() / 12), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, linha);
    p.end();
    return emPng(img);
}

} // namespace

namespace DemoSetup {

bool definirQuiosque(const QString &pasta, QString &erro)
{
    const QString loja = QDir(QDir(pasta).absolutePath()).filePath(NomeLoja);
    const QString imagens = QDir(pasta).absoluteFilePath(QStringLiteral("Imagens"));
    if (!QDir().mkpath(imagens)) {
        erro = QStringLiteral("não foi possível criar a pasta de imagens %1").arg(imagens);
        return false;
    }
    // Drawing text needs the font system that comes with QGuiApplication; a plain console
    // application does not have it. The test comes before the database is opened, so a refusal
    // leaves the store's data as they were.
    if (!QGuiApplication::instance() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        erro = QStringLiteral("as figuras do auto atendimento precisam da interface gráfica do Qt");
        return false;
    }
    struct Figura
    {
        // The file name as the database stores it, without the folder, and the text to be written
        // on the picture.
        QString arquivo, nome;
        int semente;
    };
    // The pictures are only noted while the transaction is open and drawn after its commit, so a
    // database error leaves no new pictures behind and the transaction is not held open during the
    // drawing.
    std::vector<Figura> figuras;
    struct BannerFigura
    {
        // The file name here may contain folders, as the banner rows give it.
        QString arquivo, titulo;
        // True for the start screen: it selects the wide format and the other line of text.
        bool descanso;
    };
    std::vector<BannerFigura> bannersQuiosque;
    try {
        auto att = FbAttachment::attach(params(loja));
        auto tr = att->startTransaction();
        // The counter's categories and their products, as the kiosk lists them.
        const DataSetPtr grupos = att->query(*tr, QStringLiteral("SELECT GRT_CODIGO, GRT_MDESCRICAO FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 "
                                                                 "AND GRT_ATIVO = 'S' AND GRT_VDBALCAO = 'S'"));
        for (grupos->First(); !grupos->Eof(); grupos->Next()) {
            const int g = int(grupos->FieldByName(QStringLiteral("GRT_CODIGO")).asInteger());
            // The name contains the group's code, so a second run replaces the group's own picture
            // and no files pile up.
            const QString arquivo = QStringLiteral("quiosque-grupo%1.png").arg(g);
            figuras.push_back({arquivo, grupos->FieldByName(QStringLiteral("GRT_MDESCRICAO")).asString().trimmed(), g});
            att->execute(*tr, QStringLiteral("UPDATE CADGRUPOTOUCH SET GRT_MIMAGEM = :I, GRT_EXIBIRDESCR = 'S', GRT_EXIBIRVALOR = 'S' "
                                             "WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = :G"),
                         {{QStringLiteral("I"), arquivo}, {QStringLiteral("G"), g}});
        }
        // A sandwich that composes itself on the kiosk: onion and tomato may go, bacon may be
        // reinforced, cheese and egg are add-ons; its ingredients come from a touch group marked for
        // the kiosk's composition (not a category of the counter).
        const char *const lanche[] = {
            "UPDATE OR INSERT INTO CADCOMPOSICAOOPERACAO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAOTELA, COP_DESCCUPOMPRODUCAO, COP_TIPO, "
            "COP_ATIVO, COP_TRABOPERACAO, COP_CATEGORIZARINGREDIENTE, COP_TRABCHECKBOX, COP_PRIORIDADE, COP_CONSIDERARVALOR, "
            "COP_NUMLANCTOMAX, COP_NUMLANCTOMIN) VALUES (1, 3, 'Capricho', 'EXTRA', 'A', 'S', 'S', 'N', 'N', 3, 'S', 2, 0) "
            "MATCHING (LOJ_CODIGO, COP_CODIGO)",
            "UPDATE OR INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
            "PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) VALUES (1, 1710, 'X-Tudo do quiosque', 'X-Tudo', 'UN', "
            "131, 'S', 'N', 'S', 'N') MATCHING (LOJ_CODIGO, PRO_CODIGO)",
            "UPDATE OR INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_BALANCA, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, PRO_COMBINACAO, "
            "PRO_COMPOSICAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO) VALUES (1, 1710, 'N', 'N', 'N', 'N', 'S', 'T', 18, 3, 1) "
            "MATCHING (LOJ_CODIGO, PRO_CODIGO)",
            "UPDATE OR INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) VALUES "
            "(1, 1710, 1, NULL, 22.0, 'S') MATCHING (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL)",
            "UPDATE OR INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_PDESCRICAO, GRT_VDBALCAO, "
            "GRT_VDDELIVERY, GRT_VDMESA, GRT_VDCARTAO, GRT_PDA, GRT_VDAUTOATEND, GRT_COMPVDAUTOATEND, GRT_MPRIORIDADE, GRT_PPRIORIDADE, "
            "GRT_FUNCAOESPECIFICA) VALUES (1, 171, 'S', 'Ingredientes do quiosque', 'Ingredientes', 'N', 'N', 'N', 'N', 'N', 'N', 'S', "
            "171, 171, 'N') MATCHING (LOJ_CODIGO, GRT_CODIGO)",
        };
        // Run in the order of the list, since each statement builds on the ones before it: the
        // operation, the product, its further data, its price level and the group of the
        // ingredients.
        for (const char *sql : lanche)
            att->execute(*tr, QString::fromUtf8(sql));
        // The sandwich is registered after the catalogue's tax data were given out: it takes those
        // of the counter's sandwich (X-Salada), the approximate tax rates the coupon shows among
        // them, so the kiosk sells it as it sells the others.
        att->execute(*tr, QStringLiteral(
                              "UPDATE CADPRODUTO X SET "
                              "OCS_CODIGO = (SELECT S.OCS_CODIGO FROM CADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO AND S.PRO_CODIGO = 1311), "
                              "PIS_CST = (SELECT S.PIS_CST FROM CADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO AND S.PRO_CODIGO = 1311), "
                              "COF_CST = (SELECT S.COF_CST FROM CADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO AND S.PRO_CODIGO = 1311), "
                              "CMI_CODIGO = (SELECT S.CMI_CODIGO FROM CADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO AND S.PRO_CODIGO = 1311), "
                              "CSO_CODIGO = (SELECT S.CSO_CODIGO FROM CADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO AND S.PRO_CODIGO = 1311) "
                              "WHERE X.LOJ_CODIGO = 1 AND X.PRO_CODIGO = 1710"));
        // The same copying for the second product table, column by column from product 1311. A
        // subquery that finds no such product gives null, so the sandwich depends on the counter's
        // sandwich being in the catalogue.
        att->execute(*tr, QStringLiteral(
                              "UPDATE RCADPRODUTO X SET "
                              "PRO_CST = (SELECT S.PRO_CST FROM RCADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO AND S.PRO_CODIGO = 1311), "
                              "PRO_CFOP = (SELECT S.PRO_CFOP FROM RCADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO AND S.PRO_CODIGO = 1311), "
                              "PRO_NCM = (SELECT S.PRO_NCM FROM RCADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO AND S.PRO_CODIGO = 1311), "
                              "PRO_ALIQTRIBUTOSFED = (SELECT S.PRO_ALIQTRIBUTOSFED FROM RCADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO "
                              "AND S.PRO_CODIGO = 1311), "
                              "PRO_ALIQTRIBUTOEST = (SELECT S.PRO_ALIQTRIBUTOEST FROM RCADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO "
                              "AND S.PRO_CODIGO = 1311), "
                              "PRO_ALIQTRIBUTOSMUN = (SELECT S.PRO_ALIQTRIBUTOSMUN FROM RCADPRODUTO S WHERE S.LOJ_CODIGO = X.LOJ_CODIGO "
                              "AND S.PRO_CODIGO = 1311) "
                              "WHERE X.LOJ_CODIGO = 1 AND X.PRO_CODIGO = 1710"));
        // The pizza's tile stands for its flavours, each sold in sizes: it shows the lowest price a
        // pizza is sold at, as its flavours and sizes then show their own.
        att->execute(*tr, QStringLiteral(
                              "UPDATE CADPRODUTONIVEL N SET PNI_VALOR = (SELECT MIN(V.PNI_VALOR) FROM CADPRODUTO P JOIN CADPRODUTONIVEL V "
                              "ON V.LOJ_CODIGO = P.LOJ_CODIGO AND V.PRO_CODIGO = P.PRO_CODIGO AND V.PNI_ATIVO = 'S' "
                              "WHERE P.LOJ_CODIGO = N.LOJ_CODIGO AND P.PRO_CODIGOPRINCIPAL = N.PRO_CODIGO AND P.PRO_ATIVO = 'S') "
                              "WHERE N.LOJ_CODIGO = 1 AND N.PRO_CODIGO = 1350 AND EXISTS (SELECT 1 FROM CADPRODUTO P WHERE "
                              "P.LOJ_CODIGO = N.LOJ_CODIGO AND P.PRO_CODIGOPRINCIPAL = N.PRO_CODIGO AND P.PRO_ATIVO = 'S')"));
        // Puts the sandwich into group 11 as well, so it is offered among the counter's products
        // and not only through its banner.
        att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, "
                                         "PGT_REPETIR, PGT_EXIBIRTELAVENDA) VALUES (1, 11, 1710, 3, 'S', 'S') "
                                         "MATCHING (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO)"));
        // Each entry gives ingredient, operation and position. Operation 3 is the one created
        // above, for the ingredient 1313, while 2 and 1 come with the store's data. The position
        // runs through from 1 to 5 and is used for both rows below.
        for (const auto &[ingrediente, operacao, prioridade] : {std::tuple{1316, 2, 1}, std::tuple{1317, 2, 2}, std::tuple{1313, 3, 3},
                                                                std::tuple{1314, 1, 4}, std::tuple{1315, 1, 5}}) {
            att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, "
                                             "PGT_REPETIR, PGT_EXIBIRTELAVENDA) VALUES (1, 171, :P, :PR, 'S', 'N') "
                                             "MATCHING (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO)"),
                         {{QStringLiteral("P"), ingrediente}, {QStringLiteral("PR"), prioridade}});
            // Ties the ingredient to the sandwich under its operation, whereas the row before only
            // put it into the group. Both are needed: the group supplies the tiles, this row the
            // rule of what may be done with the ingredient.
            att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO, "
                                             "CPC_PRIORIDADE, CPC_QTDELANCTO, CPC_REPETIR) VALUES (1, :C, :P, 1710, :PR, 1, 'S') "
                                             "MATCHING (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO)"),
                         {{QStringLiteral("C"), operacao}, {QStringLiteral("P"), ingrediente}, {QStringLiteral("PR"), prioridade}});
        }
        // The products of the categories and of the guided-sale steps, and the variants (sub-products)
        // of those products, which the kiosk offers on its variant screen.
        const DataSetPtr produtos = att->query(*tr, QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO FROM CADPRODUTO P WHERE P.LOJ_CODIGO = 1 "
                                                                   "AND EXISTS (SELECT 1 FROM CADPRODUTOGRUPOTOUCH PG WHERE PG.LOJ_CODIGO = "
                                                                   "P.LOJ_CODIGO AND (PG.PRO_CODIGO = P.PRO_CODIGO OR "
                                                                   "PG.PRO_CODIGO = P.PRO_CODIGOPRINCIPAL))"));
        // The query runs after the sandwich and its ingredients were put into their groups and
        // sees them, as it is in the same transaction. They get their pictures along with the
        // products that were there before.
        for (produtos->First(); !produtos->Eof(); produtos->Next()) {
            const int p = int(produtos->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
            const QString arquivo = QStringLiteral("quiosque-produto%1.png").arg(p);
            // The seed is shifted by 5, so a product does not take the colour of the group that
            // has the same number.
            figuras.push_back({arquivo, produtos->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed(), p + 5});
            att->execute(*tr, QStringLiteral("UPDATE CADPRODUTO SET PRO_IMAGEMVENDA = :I WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"),
                         {{QStringLiteral("I"), arquivo}, {QStringLiteral("P"), p}});
        }
        // Terminal 1 becomes a kiosk that charges its own sales, closed straight with the card
        // method (through the card client when one is set up, e.g. with --tef-dedicado).
        att->execute(*tr, QStringLiteral("UPDATE CADPDV SET PDV_BALTERMAUTOATENDIMENTO = 'V', FIN_CODIGOBALAUTOATEND = 2 "
                                         "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"));
        // The kiosk's banners: the sandwich beside the groups (a touch sells it) and a notice, and
        // two rest pictures of the start screen; their pictures are drawn below.
        for (const auto &[codigo, descricao, acao, produto, tela, imagem] :
             {std::tuple{2541, "X-Tudo do quiosque", "P", 1710, 1, "AutoAtendimento/Banners/xtudo.png"},
              std::tuple{2542, "Retire no balcão", "N", 0, 1, "AutoAtendimento/Banners/retire.png"},
              std::tuple{2543, "Toque para pedir", "N", 0, 2, "AutoAtendimento/Banners/descanso1.png"},
              std::tuple{2544, "Cardápio em três línguas", "N", 0, 2, "AutoAtendimento/Banners/descanso2.png"}}) {
            // The validity is counted from the day of the run, from 30 days back to a year ahead,
            // so a later run renews it. Product 0 in the list means none and is stored as null.
            att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO CADBANNER (LOJ_CODIGO, BNN_CODIGO, BNN_DESCRICAO, PRO_CODIGO, BNN_DOM, "
                                             "BNN_SEG, BNN_TER, BNN_QUA, BNN_QUI, BNN_SEX, BNN_SAB, BNN_DATAINI, BNN_DATAFIM, BNN_ATIVO, "
                                             "BNN_ACAO, BNN_TRABHORARIO) VALUES (1, :C, :D, :P, 'S', 'S', 'S', 'S', 'S', "
                                             "'S', 'S', CURRENT_DATE - 30, CURRENT_DATE + 365, 'S', :A, 'N') "
                                             "MATCHING (LOJ_CODIGO, BNN_CODIGO)"),
                         {{QStringLiteral("C"), codigo},
                          {QStringLiteral("D"), QString::fromUtf8(descricao)},
                          {QStringLiteral("P"), produto > 0 ? SqlValue(produto) : SqlValue()},
                          {QStringLiteral("A"), QString::fromLatin1(acao)}});
            // Says on which of the two screens the banner appears and with which picture. The
            // screen is part of the key, so a banner could be shown on both with different
            // pictures.
            att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO BANNERAPLICACAOTELA (LOJ_CODIGO, BNN_CODIGO, ATE_CODIGO, BAT_IMAGEM) "
                                             "VALUES (1, :C, :T, :I) MATCHING (LOJ_CODIGO, BNN_CODIGO, ATE_CODIGO)"),
                         {{QStringLiteral("C"), codigo}, {QStringLiteral("T"), tela}, {QStringLiteral("I"), QString::fromLatin1(imagem)}});
        }
        // Every picture the kiosk's two banner screens name (the store's older banners too).
        const DataSetPtr banners = att->query(*tr, QStringLiteral("SELECT B.BNN_DESCRICAO, BA.ATE_CODIGO, BA.BAT_IMAGEM FROM CADBANNER B "
                                                                  "JOIN BANNERAPLICACAOTELA BA ON BA.LOJ_CODIGO = B.LOJ_CODIGO AND "
                                                                  "BA.BNN_CODIGO = B.BNN_CODIGO WHERE B.LOJ_CODIGO = 1 AND "
                                                                  "BA.ATE_CODIGO IN (1, 2) AND BA.BAT_IMAGEM IS NOT NULL"));
        // Reads back the rows written a moment ago together with older ones, so each picture that
        // the screens ask for gets drawn, including those this function did not name.
        for (banners->First(); !banners->Eof(); banners->Next()) {
            const bool descanso = banners->FieldByName(QStringLiteral("ATE_CODIGO")).asInteger() == 2;
            bannersQuiosque.push_back({banners->FieldByName(QStringLiteral("BAT_IMAGEM")).asString().trimmed(),
                                       banners->FieldByName(QStringLiteral("BNN_DESCRICAO")).asString().trimmed(), descanso});
        }
        // What the information of the product screen tells.
        att->execute(*tr, QStringLiteral("UPDATE CADPRODUTO SET PRO_DESCRICAODETALHADA = :D WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1710"),
                     {{QStringLiteral("D"), QStringLiteral("Pão, hambúrguer, queijo, presunto, ovo, bacon, alface e tomate. "
                                                           "Monte do seu jeito: tire ou reforce os ingredientes.")}});
        // Must come after the loop that assigns the pictures, since it recognises the kiosk's
        // products by the beginning of the picture name. Products that already have a text keep
        // it, among them the sandwich from the statement before.
        att->execute(*tr, QStringLiteral("UPDATE CADPRODUTO SET PRO_DESCRICAODETALHADA = TRIM(PRO_DESCRICAO) || ', preparado na hora.' "
                                         "WHERE LOJ_CODIGO = 1 AND PRO_DESCRICAODETALHADA IS NULL AND PRO_IMAGEMVENDA STARTING WITH 'quiosque-'"));
        // The colours use the screens' order with blue first, so the value for the border,
        // $000051E6, is a strong orange and not a blue.
        for (const auto &[chave, valor] : {std::pair{"CFG_VENDATIMEOUTAA", "90"}, std::pair{"CFG_AUTOATVIAGEM", "S"},
                                           std::pair{"CFG_AUTOATENPERMPAGADINH", "S"}, std::pair{"CFG_TEMPOEXIBICAOBANNER", "5"},
                                           std::pair{"CFG_AUTOATIDENTCLIENTEAUTO", "S"},
                                           // the customer's name on the order
                                           std::pair{"CFG_BALPEGARINF", "S"}, std::pair{"CFG_BALINFLEGENDA", "Nome:"},
                                           // the kiosk's colours (Windows colour values, $00BBGGRR)
                                           std::pair{"CFG_AUTOATCORGRID", "$00E1F8FF"}, std::pair{"CFG_AUTOATCORVALORBOX", "$0007C1FF"},
                                           std::pair{"CFG_AUTOATCORFUNDOPNL", "$00E0F3FF"}, std::pair{"CFG_AUTOATCORBORDA", "$000051E6"},
                                           std::pair{"CFG_AUTOATCORFONTEGRID", "$0023273E"}, std::pair{"CFG_AUTOATCORFONTETOTAL", "$00205E1B"}})
            att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                             "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                         {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), QString::fromLatin1(valor)}});
        // From here on the store names pictures that are still to be written. If one of the files
        // fails, the function reports it, and another run draws all of them again.
        tr->commit();
    } catch (const FbError &e) {
        erro = e.message();
        return false;
    }
    // The picture for products without one of their own. It has no row in the database, so it is
    // added to the list by hand.
    figuras.push_back({QStringLiteral("NoImageAA.jpg"), QStringLiteral("Mendro"), 0});
    for (const Figura &f : figuras) {
        // "NoImageAA.jpg" keeps its name for the kiosk; its contents are a PNG, which the reader detects.
        if (!gravarArquivoAtomico(QDir(imagens).filePath(f.arquivo), figuraQuiosque(f.nome, f.semente), erro))
            return false;
    }
    // The banners (tall beside the groups, wide on the start screen), the start screen's picture
    // when no rest banner is on, and the logo (the kiosk's auxiliary picture 21).
    bannersQuiosque.push_back({QStringLiteral("NoImageAADescanso.jpg"), QStringLiteral("Bem-vindo!"), true});
    // Counted up from banner to banner, so neighbouring banners differ in colour. Only the branch
    // that is taken below advances it, which makes it one step for each picture.
    int semente = 1;
    for (const BannerFigura &b : bannersQuiosque) {
        // Names stored with backslashes are brought to forward slashes, so that the folders in
        // them are made as folders and do not become part of a file name.
        const QString arquivo = QDir(imagens).filePath(QString(b.arquivo).replace(QLatin1Char('\\'), QLatin1Char('/')));
        // The banner names may lead into folders below the picture folder, so the folder is made
        // for each file.
        if (!QDir().mkpath(QFileInfo(arquivo).absolutePath())) {
            erro = QStringLiteral("não foi possível criar a pasta de %1").arg(arquivo);
            return false;
        }
        const QByteArray png = b.descanso ? bannerQuiosque(QSize(1280, 720), b.titulo, QStringLiteral("Toque na tela para começar"), semente++)
                                          : bannerQuiosque(QSize(400, 560), b.titulo, QStringLiteral("Toque aqui"), semente++);
        if (!gravarArquivoAtomico(arquivo, png, erro))
            return false;
    }
    const QString botoes = QDir(imagens).filePath(QStringLiteral("AutoAtendimento/Botoes"));
    if (!QDir().mkpath(botoes) || !gravarArquivoAtomico(QDir(botoes).filePath(QStringLiteral("21.png")),
                                                        bannerQuiosque(QSize(360, 120), QStringLiteral("Mendro"), QString(), 5), erro)) {
        // When the folder could not be made, the write was not attempted and erro is still empty,
        // so a message is supplied. When the write itself failed, its own message is kept.
        if (erro.isEmpty())
            erro = QStringLiteral("não foi possível criar a pasta %1").arg(botoes);
        return false;
    }
    return true;
}

bool definirQuiosqueCupons(const QString &pasta, QString &erro)
{
    const QString imagens = QDir(pasta).absoluteFilePath(QStringLiteral("Imagens"));
    if (!QDir().mkpath(imagens)) {
        erro = QStringLiteral("não foi possível criar a pasta de imagens %1").arg(imagens);
        return false;
    }
    // The banner function returns PNG data, so the picture is decoded again to be saved in another
    // format. The background covers the whole area without transparency, so nothing is lost in a
    // format that has none. Drawing its text needs a running QGuiApplication.
    QImage figura = QImage::fromData(bannerQuiosque(QSize(400, 240), QStringLiteral("Cupom fã-clube"), QStringLiteral("Toque aqui"), 9));
    QByteArray jpg;
    QBuffer buffer(&jpg);
    // The tests run in order, from decoding to opening the buffer to encoding, and the last one
    // fails when Qt has no support for writing JPEG. In each case nothing is written to the
    // folder.
    if (figura.isNull() || !buffer.open(QIODevice::WriteOnly) || !figura.save(&buffer, "JPG")) {
        erro = QStringLiteral("não foi possível desenhar o banner do fã-clube");
        return false;
    }
    return gravarArquivoAtomico(QDir(imagens).filePath(QStringLiteral("KirtFa.jpg")), jpg, erro);
}

} // namespace DemoSetup

namespace DemoSetup {

namespace {

// A call-centre order as the call centre's system writes it: two coffees and a cheese bread with
// a fee of 5,00, paid in cash.
QByteArray pedidoCallCenterExemplo(const QDate &dia)
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("pedido"));
    // Writes one record: an element with a text element for each pair, in the order given. It
    // opens and closes the element itself, so calls can stand one after another inside an open
    // group.
    auto registro = [&w](const char *nome, std::initializer_list<std::pair<const char *, QString>> campos) {
        w.writeStartElement(QString::fromLatin1(nome));
        for (const auto &[c, v] : campos)
            w.writeTextElement(QString::fromLatin1(c), v);
        w.writeEndElement();
    };
    // Store 12 and company 77 are the numbers definirCallCenter enters in the store's row. An
    // order for other numbers would not belong to this store, so the two places have to agree.
    registro("cabecalho", {{"tipoArquivo", QStringLiteral("00")},
                           {"dataGeracao", dia.toString(QStringLiteral("dd/MM/yyyy"))},
                           {"horaGeracao", QStringLiteral("11:30:00")},
                           {"codigoEmpresa", QStringLiteral("77")},
                           {"codigoLoja", QStringLiteral("12")},
                           {"idPedido", QStringLiteral("880001")},
                           {"numeroPedido", QStringLiteral("4501")},
                           {"observacao", QStringLiteral("Interfone com defeito, ligar ao chegar.")},
                           {"tipoPedido", QStringLiteral("N")},
                           {"origem", QStringLiteral("Telefone")}});
    registro("cliente", {{"tipoArquivo", QStringLiteral("10")},
                         {"idCliente", QStringLiteral("5501")},
                         {"nomeCliente", QStringLiteral("Maria Aparecida")},
                         {"ddd", QStringLiteral("11")},
                         {"telefone", QStringLiteral("955550101")}});
    registro("endereco", {{"tipoArquivo", QStringLiteral("11")},
                          {"cep", QStringLiteral("01310100")},
                          {"endereco", QStringLiteral("Avenida Paulista")},
                          {"numero", QStringLiteral("1000")},
                          {"bairro", QStringLiteral("Bela Vista")},
                          {"cidade", QStringLiteral("São Paulo")},
                          {"uf", QStringLiteral("SP")},
                          {"complemento", QStringLiteral("Apto 42")}});
    // The items are wrapped in a group element that is opened here and closed after the last item;
    // the payments below are done the same way.
    w.writeStartElement(QStringLiteral("itens"));
    registro("item", {{"tipoArquivo", QStringLiteral("20")},
                      {"codigoProduto", QStringLiteral("2")},
                      {"quantidade", QStringLiteral("2")},
                      {"valorUnitario", QStringLiteral("6,00")},
                      {"valorTotal", QStringLiteral("12,00")}});
    registro("item", {{"tipoArquivo", QStringLiteral("20")},
                      {"codigoProduto", QStringLiteral("1")},
                      {"quantidade", QStringLiteral("1")},
                      {"valorUnitario", QStringLiteral("5,50")},
                      {"valorTotal", QStringLiteral("5,50")}});
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("pagamentos"));
    registro("pagamento", {{"tipoArquivo", QStringLiteral("30")}, {"formaPagamento", QStringLiteral("1")}, {"valor", QStringLiteral("30,00")}});
    w.writeEndElement();
    // The sums fit the records above: two at 6,00 and one at 5,50 make 17,50, the fee brings it to
    // 22,50, and the 30,00 paid leave 7,50 in change. When an item is changed, these totals must
    // be changed too.
    registro("totalizador", {{"tipoArquivo", QStringLiteral("40")},
                             {"valorTotalEntrega", QStringLiteral("5,00")},
                             {"valorTotalProdutos", QStringLiteral("17,50")},
                             {"valorTotalPedido", QStringLiteral("22,50")},
                             {"valorTotalPago", QStringLiteral("30,00")}});
    w.writeEndElement();
    w.writeEndDocument();
    return b;
}

// The call centre's exchange folders, made when missing.
bool criarPastasCallCenter(const QStringList &pastas, QString &erro)
{
    // Folders that exist are no error, so the function can be repeated. It stops at the first one
    // that cannot be made, and those made before it remain.
    for (const QString &p : pastas)
        if (!QDir().mkpath(p)) {
            erro = QStringLiteral("a pasta %1 não pôde ser criada").arg(p);
            return false;
        }
    return true;
}

} // namespace

bool definirCallCenter(const QString &pasta, QString &erro)
{
    const QDir base(QDir(pasta).absoluteFilePath(QStringLiteral("CallCenter")));
    const QString pedidos = base.filePath(QStringLiteral("Pedidos")), resposta = base.filePath(QStringLiteral("Resposta")),
                  motivos = base.filePath(QStringLiteral("Motivos")), status = base.filePath(QStringLiteral("Status"));
    // The answer folder itself is not in the list; it comes into being with its two subfolders.
    if (!criarPastasCallCenter({pedidos, resposta + QStringLiteral("/PROC"), resposta + QStringLiteral("/NPROC"), motivos, status}, erro))
        return false;
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // Sets the store's call-centre number in any case, where definirMenuDelivery only fills a gap.
    // The number and the company code are those in the header of the sample order.
    std::vector<Comando> comandos{
        {QStringLiteral("UPDATE CADLOJA SET LOJ_CALLCODIGO = 12, LOJ_EMPCALLCODIGO = '77' WHERE LOJ_CODIGO = 1"), {}},
        {QStringLiteral("UPDATE CADPDV SET PDV_TRABCALLCENTER = 'S', PDV_VDDELIVERY = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"), {}},
    };
    // The layout "3" and the folders are in rows that definirCallCenterLayout2 also writes, so a
    // store follows the layout of the option that ran last.
    const std::pair<const char *, QString> valores[] = {
        {"CFG_CALLTIPOLAYOUT", QStringLiteral("3")},
        {"CFG_CALLPATHREC", pedidos},
        {"CFG_CALLPATHRESP", resposta},
        {"CFG_CALLPATHMOTIVOS", motivos},
        {"CFG_CALLPATHSTATUSLOJA", status},
        {"CFG_CALLTEMPORECARREGARCONS", QStringLiteral("30")},
    };
    for (const auto &[chave, valor] : valores)
        comandos.push_back({config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), valor}}});
    // The settings are in place before the mapping files and the sample order, so an order does
    // not lie in a folder that the store does not watch yet.
    if (!executarNaLoja(pasta, comandos, erro))
        return false;
    // The installation's mapping files in the data folder, where the order console reads them (the
    // program's folder stays read-only), and one order waiting in the folder.
    if (!PedidoCallCenter::InstalarMapas(QDir(pasta).filePath(QStringLiteral("MapperXML")), erro))
        return false;
    // Looks only in the incoming folder. A sample that is still waiting is left alone; one that
    // has been taken away is written anew with the date of the day.
    const QString exemplo = QDir(pedidos).filePath(QStringLiteral("PEDIDO_ZUZAZUR4501.ped"));
    if (QFile::exists(exemplo))
        return true;
    return gravarArquivoAtomico(exemplo, pedidoCallCenterExemplo(QDate::currentDate()), erro);
}

} // namespace DemoSetup

namespace DemoSetup {

namespace {

// Brings a text to exactly n characters, cutting what is too long. Unlike zeros, it can be used
// for free text without a check beforehand.
QString largura(const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

// A text-file call-centre order as the call centre's system writes it, one line of fixed-width
// records: two coffees (the first without sugar) and a cheese bread with a fee of 5,00, paid
// 30,00 in cash.
QByteArray pedidoLayout2Exemplo(const QDate &dia, int numero)
{
    // The head of the order, 137 characters without separators. The order number is filled up to
    // eight digits, so 4501 becomes 00004501. The fields have no marks between them, so a field of
    // another width moves everything after it.
    QString t = QStringLiteral("00") + QStringLiteral("002") + QStringLiteral("1") + dia.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("11:30:00")
                + QStringLiteral("0012") + QLatin1Char(' ') + QString::number(numero).rightJustified(8, QLatin1Char('0')) + largura(QStringLiteral("12345678909"), 14)
                + largura(QStringLiteral("Interfone com defeito, ligar ao chegar."), 86);
    // The customer and the address: name, area code, telephone, extension, street, number and so
    // on, each at its fixed width. The ten blanks stand for a field that this order does not use.
    t += largura(QStringLiteral("Maria Aparecida"), 100) + QStringLiteral("011") + QStringLiteral("55550101") + QStringLiteral("0000")
         + largura(QStringLiteral("Avenida Paulista"), 100) + QStringLiteral("001000") + largura(QStringLiteral("Apto 42"), 20)
         + largura(QStringLiteral("Bela Vista"), 20) + QString(10, QLatin1Char(' ')) + largura(QStringLiteral("São Paulo"), 30) + QStringLiteral("SP");
    // Products, fee, total and amount paid, each nine characters wide with a decimal comma. They
    // agree with the two item records: 12,00 and 5,50 make 17,50, and the fee of 5,00 gives 22,50.
    t += QStringLiteral("000017,50") + QStringLiteral("000005,00") + QStringLiteral("000022,50") + QStringLiteral("000030,00");
    // An item takes 168 characters: product, blanks, quantity, unit price and note. The one after
    // it has the same build, with its note left blank but still at full width.
    t += QStringLiteral("0002") + QString(50, QLatin1Char(' ')) + QStringLiteral("00002") + QStringLiteral("000006,00") + largura(QStringLiteral("Sem açúcar"), 100);
    t += QStringLiteral("0001") + QString(50, QLatin1Char(' ')) + QStringLiteral("00001") + QStringLiteral("000005,50") + largura(QString(), 100);
    t += QStringLiteral("0001") + QStringLiteral("000030,00");
    // In Latin-1 each accented letter is one byte, so a reader that counts bytes finds the same
    // columns as one that counts characters. The whole order is one line.
    return t.toLatin1() + "\r\n";
}

} // namespace

bool definirCallCenterLayout2(const QString &pasta, QString &erro)
{
    const QDir base(QDir(pasta).absoluteFilePath(QStringLiteral("CallCenter")));
    const QString pedidos = base.filePath(QStringLiteral("Pedidos")), resposta = base.filePath(QStringLiteral("Resposta")),
                  status = base.filePath(QStringLiteral("Status")), produtos = base.filePath(QStringLiteral("Produtos"));
    // Needs a folder for the state of the products, which the other layout does without, and has
    // none for the reasons, which here go into a table.
    if (!criarPastasCallCenter({pedidos, resposta + QStringLiteral("/PROC"), resposta + QStringLiteral("/NPROC"), status, produtos}, erro))
        return false;
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                          "VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // Only the store's number is set; a company code that definirCallCenter has entered stays in
    // the row without being used by this layout's sample order.
    std::vector<Comando> comandos{
        {QStringLiteral("UPDATE CADLOJA SET LOJ_CALLCODIGO = 12 WHERE LOJ_CODIGO = 1"), {}},
        {QStringLiteral("UPDATE CADPDV SET PDV_TRABCALLCENTER = 'S', PDV_VDDELIVERY = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"), {}},
    };
    // The statuses the store reports to this call centre, and its reasons to open or close.
    const std::pair<int, const char *> statusPedido[] = {
        {0, "Pedido expedido"}, {1, "Pedido entregue"}, {3, "Produtos indisponíveis"}, {99, "Pedido processado"}};
    // The replies about orders are in group 1 and the reasons below in group 2 of their own table.
    // Code 0 is a valid status and not a mark for none.
    for (const auto &[codigo, texto] : statusPedido)
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CALLRETORNOSTATUSPEDIDO (LOJ_CODIGO, CAC_CODIGO, CRP_CODIGO, CRP_DESCRICAO, CRP_OBSOBRIGATORIA) "
                                          "VALUES (1, 1, :C, :D, 'N') MATCHING (LOJ_CODIGO, CAC_CODIGO, CRP_CODIGO)"),
                            {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), QString::fromUtf8(texto)}}});
    // The letter tells what the reason does to the store: "H" with the start of the working day,
    // "D" with its end or an overloaded kitchen.
    const std::tuple<int, const char *, const char *> motivos[] = {
        {21, "Início do expediente", "H"}, {22, "Fim do expediente", "D"}, {23, "Cozinha sobrecarregada", "D"}};
    for (const auto &[codigo, texto, tipo] : motivos)
        comandos.push_back({QStringLiteral("UPDATE OR INSERT INTO CALLMOTIVOSTATUSLOJA (LOJ_CODIGO, CAC_CODIGO, CML_CODIGO, CML_DESCRICAO, CML_TIPOSTATUS) "
                                          "VALUES (1, 2, :C, :D, :T) MATCHING (LOJ_CODIGO, CAC_CODIGO, CML_CODIGO)"),
                            {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), QString::fromUtf8(texto)}, {QStringLiteral("T"), QString::fromLatin1(tipo)}}});
    // Shares its keys with definirCallCenter and replaces the layout and the folders set there;
    // the general switch for the call centre is added here.
    const std::pair<const char *, QString> valores[] = {
        {"CFG_CALLCENTER", QStringLiteral("S")},
        {"CFG_CALLTIPOLAYOUT", QStringLiteral("2")},
        {"CFG_CALLPATHREC", pedidos},
        {"CFG_CALLPATHRESP", resposta},
        {"CFG_CALLPATHSTATUSLOJA", status},
        {"CFG_CALLPATHSTATUSPROD", produtos},
        {"CFG_CALLTEMPORECARREGARCONS", QStringLiteral("30")},
    };
    for (const auto &[chave, valor] : valores)
        comandos.push_back({config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), valor}}});
    if (!executarNaLoja(pasta, comandos, erro))
        return false;
    const QString exemplo = QDir(pedidos).filePath(QStringLiteral("4501.ped"));
    // The sample counts as present while it is waiting and also after it was processed and moved
    // to the PROC folder. Without the second test, each run of the setup would bring the same
    // order in again.
    if (QFile::exists(exemplo) || QFile::exists(QDir(resposta).filePath(QStringLiteral("PROC/4501.ped"))))
        return true;
    // The number inside the order is the one in its file name, so the two must be changed
    // together.
    return gravarArquivoAtomico(exemplo, pedidoLayout2Exemplo(QDate::currentDate(), 4501), erro);
}

} // namespace DemoSetup

// ---- The turnstiles of the tab cards (--catraca).
namespace {

// The turnstile database's stand-in: the SQLite file of the turnstile system, its table
// "controle" with the demo customers' registration numbers, all released ('0').
bool criarBancoCatraca(const QString &arquivo, const QStringList &matriculas, QString &erro)
{
    // SQLite hands out a handle even when opening fails, and the error text is read from it. It
    // therefore has to be closed on that path too, after the message was built.
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        erro = QStringLiteral("não foi possível criar %1: %2").arg(arquivo, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return false;
    }
    // The table is made only when it is absent, so a second run keeps the state of the cards that
    // the turnstile has recorded.
    bool ok = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS controle (icard VARCHAR(20) PRIMARY KEY, situa VARCHAR(1) NOT NULL)", nullptr,
                           nullptr, nullptr)
              == SQLITE_OK;
    // Null until the statement is prepared, which makes the sqlite3_finalize at the end harmless
    // when it was not.
    sqlite3_stmt *st = nullptr;
    // Prepared only if the table is there. OR IGNORE leaves a registration that already exists as
    // it is, so a card that was blocked in the meantime is not released by the setup.
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO controle (icard, situa) VALUES (?, '0')", -1, &st, nullptr) == SQLITE_OK;
    for (const QString &m : matriculas) {
        if (!ok)
            break;
        const QByteArray texto = m.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take a copy of the text, needed because the byte array
        // ends with each turn of the loop.
        sqlite3_bind_text(st, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        // An insert that was ignored also ends with SQLITE_DONE, so a card that is already
        // registered counts as success.
        ok = sqlite3_step(st) == SQLITE_DONE;
        // The statement has to be reset before the next value can be bound to it.
        sqlite3_reset(st);
    }
    // Has to come before the close, since SQLite does not close a connection that still has a
    // prepared statement.
    sqlite3_finalize(st);
    // The message is taken from the connection while it is still open.
    if (!ok)
        erro = QStringLiteral("banco da catraca %1: %2").arg(arquivo, QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_close(db);
    return ok;
}

} // namespace

namespace DemoSetup {

QString textoFonteCatraca(const QString &banco, const QString &extensao)
{
    // The section gets its name from the same constant that definirCatraca stores as the server
    // setting; the program finds the source by that name. The three values are replaced in one
    // call, so a percent sign in a path does no harm.
    return QStringLiteral("[%1]\nDescription=Catraca eletrônica (simulada)\nDriver=SQLite3\nDatabase=%2\nLoadExt=%3\nTimeout=2000\n")
        .arg(kFonteCatraca, banco, extensao);
}

bool definirCatraca(const QString &pasta, const QString &pastaProgramas, QString &erro)
{
    const QDir dados(QDir(pasta).absolutePath());
    // This folder lies inside the one for the turnstile's database. Creating it makes that one as
    // well, which SQLite would not do by itself.
    const QString comandos = dados.filePath(QStringLiteral("catraca/comandos"));
    if (!QDir().mkpath(comandos)) {
        erro = QStringLiteral("não foi possível criar a pasta %1").arg(comandos);
        return false;
    }
    const QString banco = dados.filePath(QStringLiteral("catraca/telemat.db"));
    // The position in the list counts: the first number belongs to customer 9021 with card 21, the
    // next to 9022 with card 22, and so on. The same list fills the turnstile's table, so both
    // sides know the same people.
    const QStringList matriculas = {QStringLiteral("T-0021"), QStringLiteral("T-0022"), QStringLiteral("T-0023")};
    if (!criarBancoCatraca(banco, matriculas, erro))
        return false;
    // The extension is looked for in the program folder passed in, not in the data folder, and its
    // full path goes into the source's settings. Whether the file is there is not tested here.
    const QString extensao = QDir(QDir(pastaProgramas).absolutePath()).filePath(QStringLiteral("catraca-telemat.so"));
    // Replaced at each run, so the paths follow when the data or the programs have moved.
    if (!gravarArquivoAtomico(dados.filePath(QStringLiteral("odbc.ini")), textoFonteCatraca(banco, extensao).toUtf8(), erro))
        return false;
    const QString config = QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                          "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    const auto valor = [&](const char *chave, const QString &v) {
        return Comando{config, {{QStringLiteral("K"), QString::fromLatin1(chave)}, {QStringLiteral("V"), v}}};
    };
    // The password is enciphered with the store's key while the list is being built. The command
    // folder is stored with its full path, and the server setting is the name of the source
    // written to odbc.ini.
    std::vector<Comando> passos = {
        valor("CFG_CARCATRACA", QStringLiteral("S")),
        valor("CFG_CTESERVIDOR", kFonteCatraca),
        valor("CFG_CTEUSUARIO", QStringLiteral("CATRACA")),
        valor("CFG_CTESENHA", segredoDaLoja(pasta, QStringLiteral("catraca"))),
        valor("CFG_TRABCATRFIT", QStringLiteral("S")),
        valor("CFG_PATHCATRFIT", comandos),
    };
    // Cards 21 to 23 belong to registered customers of the turnstile system.
    for (int i = 0; i < matriculas.size(); ++i)
        passos.push_back({QStringLiteral("UPDATE OR INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CARTAO, CLI_MATRICULA) "
                                         "VALUES (1, :C, :N, :K, :M) MATCHING (LOJ_CODIGO, CLI_CODIGO)"),
                          {{QStringLiteral("C"), 9021 + i},
                           {QStringLiteral("N"), QStringLiteral("SÓCIO CATRACA %1").arg(21 + i)},
                           {QStringLiteral("K"), QString::number(21 + i)},
                           {QStringLiteral("M"), matriculas[i]}}});
    // Settings and customers go in together, after the turnstile's database and the source were
    // written, so the store is only switched to the turnstile once both can be reached.
    return executarNaLoja(pasta, passos, erro);
}

} // namespace DemoSetup
