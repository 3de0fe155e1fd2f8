/*
 * Keeps the sale database and the restaurant printer's table memory in step when an item is
 * registered or cancelled, or a table is moved. Registrar, Cancelar and TransferirMesa first call
 * livre to settle any earlier intent, then write the new one to a single control file, then drive
 * the printer. The caller stores the result and clears the file through Guardar or Concluir, and
 * that order is what lets an interruption be resolved. TratarQueda goes through tratar, which
 * reads the file back, asks the database and, if needed, the printer, and finishes or drops the
 * operation. The file is the state shared by all these steps and holds one intent at a time, so a
 * second write would replace the first.
 */
#include "sale/composition/ItemMesaRestaurante.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/ControleOperacaoTexto.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "sale/model/TMDVenda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using Untmd::tDadosControleOperacao;

namespace ItemMesaRestaurante {

namespace {

// The name is fixed, so a new intent overwrites the earlier one; livre has to run before gravar
// for that reason. The folder follows the operation journal's own file.
QString arquivo(TMDCore &m)
{
    return QFileInfo(MDJournal(m).ArquivoControleOperacao()).absoluteDir().filePath(QStringLiteral("ControleOperacaoMesa.TXT"));
}

void log(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("MESA"), QStringLiteral("Item da mesa na impressora de restaurante: ") + texto);
}

// Returns true once the intent is on disk, which callers require before they touch the printer. On
// failure the operator has already been told here, so callers just return false.
bool gravar(TMDCore &m, const tDadosControleOperacao &d)
{
    const QString nome = arquivo(m);
    // Starts with the folder failure because mkpath gives no reason of its own; this text is used
    // when the && stops before the file write.
    QString erro = QStringLiteral("não foi possível criar a pasta ") + QFileInfo(nome).absolutePath();
    if (QDir().mkpath(QFileInfo(nome).absolutePath())
        && gravarArquivoAtomico(nome, ControleOperacaoTexto::gerar(d).toUtf8(), erro))
        return true;
    const QString texto = QStringLiteral("Erro na gravação do arquivo %1\rMotivo: %2").arg(nome, erro);
    // The carriage return splits the message box text in two; the log gets a space instead so the
    // entry stays on one line.
    MDLogs(m).GravarLogTXT(QString(texto).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    Untfuncoes::Mensagem(kAtencao, texto);
    return false;
}

// Ends an intent. Call it once the outcome is stored or known to need nothing, since afterwards no
// trace is left for a later recovery to act on.
void excluir(TMDCore &m)
{
    const QString nome = arquivo(m);
    // A write cut short may leave its temporary file behind, so that goes as well. A missing
    // control file is not an error; failing to delete an existing one is logged, and the next
    // recovery will then meet the same intent again.
    QFile::remove(ArquivoAtomico::nomeTemporario(nome));
    QFile f(nome);
    if (f.exists() && !f.remove())
        log(m, QStringLiteral("não foi possível excluir %1: %2").arg(nome, f.errorString()));
}

// Separates no intent from one that exists but can't be used. Ilegivel covers a file that won't
// open, isn't valid UTF-8 or is rejected by the parser.
enum class Leitura { Nenhuma, Lida, Ilegivel };

Leitura ler(TMDCore &m, tDadosControleOperacao &d)
{
    QFile f(arquivo(m));
    if (!f.exists())
        return Leitura::Nenhuma;
    if (!f.open(QIODevice::ReadOnly))
        return Leitura::Ilegivel;
    const QByteArray bytes = f.readAll();
    const QString texto = QString::fromUtf8(bytes);
    // Invalid UTF-8 decodes to replacement characters, which encode back to different bytes. The
    // round trip therefore catches damaged bytes that the parser might otherwise take as text.
    return texto.toUtf8() == bytes && ControleOperacaoTexto::ler(texto, d) ? Leitura::Lida : Leitura::Ilegivel;
}

// Builds the record that recovery will work from with no sale loaded, so it carries the sale keys,
// the full VendaItem and the supervisor. Transfers pass empty code, quantity and price and add
// their own DESTINO and JUNCAO afterwards.
tDadosControleOperacao dados(int etapa, const Intencao &i, const QString &codigo, const QString &qtde, const QString &unit)
{
    tDadosControleOperacao d;
    d.Etapa = QString::number(etapa);
    d.LOJ_CODIGO = QString::number(i.LOJ_CODIGO);
    // The same yyyy/MM/dd pattern is parsed in chaveVenda and compared as text in livre; change
    // all three together.
    d.CAI_DATA = i.CAI_DATA.toString(QStringLiteral("yyyy/MM/dd"));
    d.VEN_CONTROLE = QString::number(i.VEN_CONTROLE);
    d.VEN_TIPOVENDA = QStringLiteral("3");
    d.VendaItem = i.VendaItem;
    d.Operacao.insert(QStringLiteral("MES_CODIGO"), QString::number(i.MES_CODIGO));
    // How the printer knows the item: code, quantity and unit price as they were sent.
    d.Operacao.insert(QStringLiteral("CODIGO"), codigo.trimmed());
    d.Operacao.insert(QStringLiteral("QTDE"), qtde.trimmed());
    d.Operacao.insert(QStringLiteral("VLRUNIT"), unit.trimmed());
    d.Operacao.insert(QStringLiteral("SUPERVISOR"), i.Supervisor);
    return d;
}

// Reads a number written with either separator. With a comma present, points are thousands marks:
// "1.234,50" becomes 1234.50. Without one, the point is the decimal mark: "2.500" stays 2.5.
Currency numero(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::fromString(t);
}

// Decides whether two entries are the same item by code, quantity to 3 decimals and unit price to
// 2. Codes are compared as integers, so padding doesn't matter: "000123" matches "123". Launch
// numbers play no part, so identical items can't be told apart and comparar has to count them.
bool mesmo(const QString &codigo, Currency qtde, Currency unit, const QString &outroCodigo, Currency outraQtde,
           Currency outroUnit)
{
    return codigo.trimmed().toLongLong() == outroCodigo.trimmed().toLongLong()
           && Untfuncoes::Arredondar(qtde, 3) == Untfuncoes::Arredondar(outraQtde, 3)
           && Untfuncoes::Arredondar(unit, 2) == Untfuncoes::Arredondar(outroUnit, 2);
}

// The names LOJ, DATA and VEN must match the placeholders in the SQL statements here; callers copy
// this list and append further parameters to it.
SqlParams chaveVenda(const tDadosControleOperacao &d)
{
    return {{"LOJ", d.LOJ_CODIGO.trimmed().toInt()},
            {"DATA", QDate::fromString(d.CAI_DATA.trimmed(), QStringLiteral("yyyy/MM/dd"))},
            {"VEN", d.VEN_CONTROLE.trimmed().toInt()}};
}

// The counters start at zero and comparar adds to them, so use a fresh instance for each call.
// falhouBanco tells the caller which side failed when comparar returns false.
struct Comparacao
{
    bool existe = false, cancelado = false;
    int guardados = 0;    // stored items still live that the printer knows as this one
    int naImpressora = 0; // the printer's items of the table known as this one
    bool falhouBanco = false;
};

// The journalled item's row, and how many items like it the sale holds and the printer's table
// holds; false when the database or the printer did not answer.
bool comparar(TMDCore &m, const tDadosControleOperacao &d, Comparacao &c, bool lerImpressora = true)
{
    const int mesa = d.Operacao.value(QStringLiteral("MES_CODIGO")).toInt();
    const QString codigo = d.Operacao.value(QStringLiteral("CODIGO"));
    const Currency qtde = numero(d.Operacao.value(QStringLiteral("QTDE")));
    const Currency unit = numero(d.Operacao.value(QStringLiteral("VLRUNIT")));
    const int lancto = d.VendaItem.VIT_NUMLANCTO.trimmed().toInt();
    TMDDatabase &db = MDDatabase(m);
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO FROM VENDAITEM "
                                    "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                     ds, TMDDatabase::ibtAuxiliar, chaveVenda(d))
        != TMDDatabase::rsOk) {
        c.falhouBanco = true;
        return false;
    }
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const bool vivo = ds->FieldByName(QStringLiteral("VIT_CANCELADO")).asString() != QLatin1String("S");
        // The journalled row is found by launch number, while the count below goes by likeness. A
        // live journalled row is normally in that count too, which is why a cancellation the
        // printer made but the database lacks shows up as one stored item more than the printer
        // has.
        if (ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger() == lancto) {
            c.existe = true;
            c.cancelado = !vivo;
        }
        if (vivo && mesmo(codigo, qtde, unit, ds->FieldByName(QStringLiteral("PRO_CODIGO")).asString(),
                          ds->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(), ds->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency()))
            ++c.guardados;
    }
    // Ends the read before the printer is asked, so no auxiliary transaction stays open while
    // waiting for the device.
    db.CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (!lerImpressora)
        return true;
    QList<Untecf::ItemMesaFiscal> itens;
    // Returns with falhouBanco still false, which tratar reports as a printer that did not answer.
    if (!Untecf::ItensMesaFiscal(MDIdentity(m).iECF, QString::number(mesa), itens))
        return false;
    for (const Untecf::ItemMesaFiscal &i : itens)
        if (mesmo(codigo, qtde, unit, i.Codigo, i.Qtde, i.VlrUnit))
            ++c.naImpressora;
    return true;
}

// The printer or the database did not answer: the intent stays for the next try, logged and, at
// start, told.
Queda adiar(TMDCore &m, bool ExibirMsg, const QString &oque, const QString &motivo, const QString &operacao)
{
    log(m, QStringLiteral("%1: %2; o controle fica para a próxima tentativa").arg(oque, motivo));
    if (ExibirMsg)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O sistema foi interrompido durante %1. Para continuar, o sistema precisa "
                                                      "fazer comunicação com a impressora fiscal.")
                                           .arg(operacao));
    return Queda::Pendente;
}

// A table transfer: the database says whether the sale moved; when it did not and the printer
// moved the table's items, the printer moves them back (a plain move) or the operator is told (a
// join, whose items the printer cannot tell apart any more).
Queda tratarTransferencia(TMDCore &m, const tDadosControleOperacao &d, bool ExibirMsg)
{
    const int origem = d.Operacao.value(QStringLiteral("MES_CODIGO")).toInt();
    const int destino = d.Operacao.value(QStringLiteral("DESTINO")).toInt();
    const bool juncao = d.Operacao.value(QStringLiteral("JUNCAO")) == QLatin1String("S");
    // Fixes the texts for this transfer so that each failure below can log, tell and return
    // Pendente in one statement, with the control file left in place.
    auto pendente = [&](const QString &motivo) {
        return adiar(m, ExibirMsg, QStringLiteral("transferência da mesa %1 para a mesa %2").arg(origem).arg(destino), motivo,
                     QStringLiteral("a transferência da mesa %1").arg(origem));
    };
    const SqlParams chave = chaveVenda(d);
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VM.MES_CODIGO, (SELECT COUNT(*) FROM VENDAITEM I WHERE I.LOJ_CODIGO = "
                                               "VM.LOJ_CODIGO AND I.CAI_DATA = VM.CAI_DATA AND I.VEN_CONTROLE = VM.VEN_CONTROLE "
                                               "AND I.VIT_CANCELADO <> 'S' AND I.VIT_NUMLANCTOF > 0) AS FISCAIS FROM VENDAMESA VM "
                                               "WHERE VM.LOJ_CODIGO = :LOJ AND VM.CAI_DATA = :DATA AND VM.VEN_CONTROLE = :VEN"),
                                ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return pendente(QStringLiteral("falha na leitura do banco de dados"));
    // No VENDAMESA row under the origin's sale keys counts as moved, as does a row already at the
    // destination; either way the database side needs nothing more.
    const bool movida = ds->IsEmpty() || ds->FieldByName(QStringLiteral("MES_CODIGO")).asInteger() == destino;
    // Counts live items with a fiscal launch number above 0. With none, an empty origin table on
    // the printer would prove nothing about a move, so the intent is dropped without asking the
    // printer.
    const qint64 fiscais = ds->IsEmpty() ? 0 : ds->FieldByName(QStringLiteral("FISCAIS")).asInteger();
    MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (movida || fiscais == 0) {
        log(m, QStringLiteral("transferência da mesa %1 para a mesa %2 %3")
                   .arg(origem)
                   .arg(destino)
                   .arg(movida ? QStringLiteral("já gravada") : QStringLiteral("sem itens na impressora")));
        excluir(m);
        return Queda::Concluida;
    }
    QList<Untecf::ItemMesaFiscal> itens;
    if (!Untecf::ItensMesaFiscal(MDIdentity(m).iECF, QString::number(origem), itens))
        return pendente(QStringLiteral("impressora fiscal sem resposta"));
    // The sale has fiscal items, so finding any of them still at the origin means the printer did
    // not move the table.
    if (!itens.isEmpty()) {
        log(m, QStringLiteral("a impressora não transferiu a mesa %1; nada a desfazer").arg(origem));
        excluir(m);
        return Queda::Concluida;
    }
    if (juncao) {
        log(m, QStringLiteral("a impressora juntou a mesa %1 à mesa %2 e o banco de dados não; confira as mesas").arg(origem).arg(destino));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A mesa %1 foi juntada à mesa %2 na impressora fiscal, mas não no sistema. "
                                                      "Confira as duas mesas com a impressora fiscal.")
                                           .arg(origem)
                                           .arg(destino));
        excluir(m);
        return Queda::Concluida;
    }
    // Runs the transfer backwards, from destination to origin. If the answer is lost after the
    // printer obeyed, the intent stays, and the next attempt finds the origin filled again and
    // closes it above.
    if (!Untecf::TransferenciaMesaFiscal(MDIdentity(m).iECF, QString::number(destino), QString::number(origem)))
        return pendente(QStringLiteral("a impressora não devolveu os itens à mesa de origem"));
    log(m, QStringLiteral("a mesa %1 voltou da mesa %2 na impressora, como está no banco de dados").arg(origem).arg(destino));
    excluir(m);
    return Queda::Concluida;
}

// Settles the journalled item against the printer's table and the stored sale.
Queda tratar(TMDCore &m, bool ExibirMsg)
{
    tDadosControleOperacao d;
    const Leitura l = ler(m, d);
    if (l == Leitura::Nenhuma)
        return Queda::Nenhuma;
    if (l == Leitura::Ilegivel) {
        // Kept aside for whoever checks the table against the printer.
        const QString nome = arquivo(m);
        // The timestamp goes down to milliseconds so that each file set aside gets its own name;
        // QFile::rename does not overwrite an existing file.
        const QString guardado = QDir(MDLogs(m).PastaLog())
                                     .filePath(QStringLiteral("ControleOperacaoMesa_%1.TXT")
                                                   .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))));
        (void)QDir().mkpath(MDLogs(m).PastaLog());
        if (!QFile::rename(nome, guardado))
            (void)QFile::remove(nome);
        log(m, QStringLiteral("arquivo de controle alterado, guardado em ") + guardado);
        if (ExibirMsg)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O arquivo de controle dos itens da mesa foi alterado. Confira a mesa "
                                                          "com a impressora fiscal."));
        return Queda::Concluida;
    }
    // The stage picks the path: 53 goes to the transfer handling, 51 is a registration, and any
    // other value is handled below as a cancellation.
    const int etapa = d.Etapa.trimmed().toInt();
    if (etapa == EtapaTransferenciaMesa)
        return tratarTransferencia(m, d, ExibirMsg);
    const int mesa = d.Operacao.value(QStringLiteral("MES_CODIGO")).toInt();
    const Currency qtde = numero(d.Operacao.value(QStringLiteral("QTDE")));
    const Currency unit = numero(d.Operacao.value(QStringLiteral("VLRUNIT")));
    const int lancto = d.VendaItem.VIT_NUMLANCTO.trimmed().toInt();
    auto pendente = [&](const QString &motivo) {
        return adiar(m, ExibirMsg, QStringLiteral("mesa %1, item %2").arg(mesa).arg(lancto), motivo,
                     QStringLiteral("o lançamento de um item da mesa %1").arg(mesa));
    };
    const SqlParams chave = chaveVenda(d);
    TMDDatabase &db = MDDatabase(m);
    const bool registro = etapa == EtapaRegistroItemMesa;
    Comparacao c;
    // The database alone is asked first. If the outcome is already stored, the intent can be
    // closed even with the printer switched off.
    if (!comparar(m, d, c, false))
        return pendente(QStringLiteral("falha na leitura do banco de dados"));
    // A registration is done when its row exists, even if that row was cancelled later. A
    // cancellation is done when the row is cancelled or isn't there at all. This also covers a
    // stop between the commit and the deletion of the control file, so the sale total isn't
    // adjusted twice.
    if (registro ? c.existe : (!c.existe || c.cancelado)) {
        log(m, QStringLiteral("mesa %1, item %2 já estava gravado").arg(mesa).arg(lancto));
        excluir(m);
        return Queda::Concluida;
    }
    // The first pass already counted the stored rows; without this reset they would be counted
    // twice and the comparison with the printer would be wrong.
    c = Comparacao{};
    if (!comparar(m, d, c))
        return pendente(c.falhouBanco ? QStringLiteral("falha na leitura do banco de dados")
                                      : QStringLiteral("impressora fiscal sem resposta"));
    const int guardados = c.guardados, naImpressora = c.naImpressora;
    // Identical items are told apart by number alone. With 2 stored, a printer holding 3 took the
    // new registration, and one holding 2 did not. For a cancellation with 2 still live in the
    // database, a printer holding 1 made it, and one holding 2 did not.
    const bool feito = registro ? naImpressora > guardados : naImpressora < guardados;
    if (!feito) {
        log(m, QStringLiteral("mesa %1, item %2: a impressora não %3 o item; nada a gravar")
                   .arg(mesa)
                   .arg(lancto)
                   .arg(registro ? QStringLiteral("registrou") : QStringLiteral("cancelou")));
        excluir(m);
        return Queda::Concluida;
    }
    // Takes the list by value, so the cancellation record gets its extra parameters without
    // changing the one used for VENDAITEM. The terminal, opening and user are those in force at
    // recovery time; the supervisor comes from the intent.
    auto cancelamento = [&](SqlParams p) {
        p.push_back({"PDV", MDIdentity(m).iPDV_CODIGO});
        p.push_back({"ABE", MDIdentity(m).iCAI_ABERTURA});
        p.push_back({"HORA", QDateTime::currentDateTime()});
        p.push_back({"USU", MDIdentity(m).sUSU_NOME});
        p.push_back({"GER", d.Operacao.value(QStringLiteral("SUPERVISOR"))});
        return p;
    };
    {
        // Item row and sale totals belong to one transaction. Each failure returns before
        // confirmar and leaves the control file, so a later attempt starts from the comparison
        // again.
        TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
        const Currency valor = Untfuncoes::ArredondarProduto({qtde, unit}, 2);
        SqlParams pv = chave;
        // One UPDATE serves both cases through the sign: 2 units at 10.50 add 21.00 for a
        // registration and add -21.00 for a cancellation.
        pv.push_back({"VALOR", registro ? valor : Currency() - valor});
        if (registro) {
            // The row is written from the record in the file, which is why dados stores the whole
            // VendaItem along with the keys.
            if (!MDJournal(m).IncluirVendaItemControleOperacao(d, 0, TMDDatabase::ibtAuxiliar))
                return pendente(QStringLiteral("falha ao gravar o item"));
        } else {
            SqlParams pi = chave;
            pi.push_back({"NUM", lancto});
            // Marks the row as cancelled and keeps it. The CANCVENDAITEM statement after it
            // matches on the item's key, so an existing record is updated, not duplicated.
            if (db.ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S', VIT_CANCITEM = 'S' WHERE LOJ_CODIGO = :LOJ "
                                              "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND VIT_NUMLANCTO = :NUM"),
                               0, TMDDatabase::ibtAuxiliar, pi)
                    != TMDDatabase::rsOk
                || db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, "
                                                 "VIT_NUMLANCTO, CCI_PDV, CCI_ABERTURA, CCI_HORA, CCI_USUOPERADOR, "
                                                 "CCI_USUGERENTE, CCI_MOMENTO) VALUES (:LOJ, :DATA, :VEN, :NUM, :PDV, :ABE, "
                                                 ":HORA, :USU, :GER, 'D') MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, "
                                                 "VIT_NUMLANCTO)"),
                                  0, TMDDatabase::ibtAuxiliar, cancelamento(pi))
                       != TMDDatabase::rsOk)
                return pendente(QStringLiteral("falha ao gravar o cancelamento do item"));
        }
        if (db.ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = VEN_VLRBRUTO + :VALOR, VEN_VLRTOTAL = VEN_VLRTOTAL + "
                                          ":VALOR WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                           0, TMDDatabase::ibtAuxiliar, pv)
            != TMDDatabase::rsOk)
            return pendente(QStringLiteral("falha ao gravar a venda da mesa"));
        tr.confirmar();
    }
    log(m, QStringLiteral("mesa %1, item %2 %3 pela impressora e gravado")
               .arg(mesa)
               .arg(lancto)
               .arg(registro ? QStringLiteral("registrado") : QStringLiteral("cancelado")));
    // Comes after the commit on purpose: deleting first would lose the intent if the program
    // stopped before the rows were stored.
    excluir(m);
    return Queda::Concluida;
}

// Before a new intent: the one left by an earlier item of another sale is settled now (the
// printer and the database answer here as at start). One of the loaded sale stays for the table's
// next entry, which settles it before the sale is read again; until then nothing more is sent.
bool livre(TMDCore &m, const Intencao &Item)
{
    // Returns true when the control file is free for a new intent. False means the operator was
    // told and the caller must not drive the printer.
    tDadosControleOperacao d;
    const Leitura l = ler(m, d);
    if (l == Leitura::Nenhuma)
        return true;
    // An unreadable file can't be matched to a sale, so it counts as another sale's and goes to
    // tratar, which sets it aside and frees the way.
    const bool mesmaVenda = l == Leitura::Lida && d.VEN_CONTROLE.trimmed().toInt() == Item.VEN_CONTROLE
                            && d.CAI_DATA.trimmed() == Item.CAI_DATA.toString(QStringLiteral("yyyy/MM/dd"));
    // For the loaded sale the && stops before tratar, which would otherwise write rows and totals
    // behind the copy in memory. For another sale, any result but Pendente lets the new item go
    // on.
    if (!mesmaVenda && tratar(m, false) != Queda::Pendente)
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Há um item de mesa anterior ainda não conferido com a impressora fiscal. "
                                                  "Saia da mesa e entre novamente para conferi-lo."));
    return false;
}

// After the printer refused: whether it took the item all the same (an answer lost on the way).
// Not taken, the intent goes; when the printer cannot tell, it stays for the next entry.
bool tomado(TMDCore &m, bool registro)
{
    // Relies on the intent gravar has just written, and on the database not yet showing the
    // operation: the new row isn't stored, or the row to cancel is still live. Under those
    // conditions the counts compare exactly as in tratar.
    tDadosControleOperacao d;
    if (ler(m, d) != Leitura::Lida)
        return false;
    Comparacao c;
    if (!comparar(m, d, c)) {
        log(m, QStringLiteral("recusa da impressora não conferida; o controle fica para a próxima entrada na mesa"));
        // Reported as not taken, so the caller stores nothing, but the file stays. For this sale
        // livre then refuses further items until the table is entered again.
        return false;
    }
    const bool feito = registro ? c.naImpressora > c.guardados : c.naImpressora < c.guardados;
    if (!feito)
        excluir(m);
    return feito;
}

} // namespace

bool Ativo(bool SistemaECF)
{
    // Without a fiscal sale the && stops before the printer model is looked up.
    return SistemaECF && Untecf::EcfRestaurante(MDIdentity->iECF);
}

bool Pendente()
{
    // Checks for the file alone, so an unreadable one counts as pending too.
    return QFile::exists(arquivo(ModuloAtual()));
}

bool Registrar(const Intencao &Item, Untecf::DadosRegistrarItem Impressora)
{
    TMDCore &m = ModuloAtual();
    if (!livre(m, Item))
        return false;
    // The table comes from the intent, overriding whatever the caller put in Impressora, so that
    // journal and printer name the same table.
    Impressora.Mesa = QString::number(Item.MES_CODIGO);
    // Code, quantity and price are journalled from the very strings sent to the printer, because
    // recovery looks for the item by those values.
    if (!gravar(m, dados(EtapaRegistroItemMesa, Item, Impressora.Codigo, Impressora.Qtde, Impressora.VlrUnit)))
        return false; // told; the printer was not driven
    PontoQueda::Marcar("mesa.item.intencao");
    // tomado runs only after a refusal. If it finds that the printer has the item after all, the
    // launch counts as registered and the caller goes on to store it.
    if (!Untecf::RegistrarItem(Impressora) && !tomado(m, true))
        return false; // refused, told by the facade
    PontoQueda::Marcar("mesa.item.registrado");
    return true;
}

bool RegistrarLancamento(int MES_CODIGO, const DadosControleOperacaoItem &Item, Untecf::DadosRegistrarItem Impressora)
{
    // Turns the operation journal's description of an item into an intent. Supervisor stays empty,
    // as only a cancellation uses it.
    const Intencao i{.LOJ_CODIGO = Item.LOJ_CODIGO,
                     .CAI_DATA = Item.CAI_DATA,
                     .VEN_CONTROLE = Item.VEN_CONTROLE,
                     .MES_CODIGO = MES_CODIGO,
                     .VendaItem = TMDJournal::ItemControleOperacao(Item)};
    return Registrar(i, std::move(Impressora));
}

void Guardar(int MES_CODIGO, int VIT_NUMLANCTO)
{
    TMDCore &m = ModuloAtual();
    // Any result other than 0 leaves without commit and without clearing the intent, so the item
    // the printer holds can still be stored by the recovery.
    if (MDVenda(m).AplicarVenda() != 0) {
        log(m, QStringLiteral("item %1 da mesa %2 registrado na impressora e não gravado").arg(VIT_NUMLANCTO).arg(MES_CODIGO));
        return;
    }
    // The commit has to precede Concluir. A stop between the two leaves an intent whose row
    // exists, which tratar simply closes.
    MDDatabase(m).ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    PontoQueda::Marcar("mesa.item.gravado");
    Concluir();
}

bool Cancelar(const Intencao &Item, Untecf::DadosCancelarItem Impressora)
{
    // Same steps as Registrar with the printer count expected to fall. On true the intent is still
    // there: the caller stores the cancellation and then calls Concluir.
    TMDCore &m = ModuloAtual();
    if (!livre(m, Item))
        return false;
    Impressora.Mesa = QString::number(Item.MES_CODIGO);
    if (!gravar(m, dados(EtapaCancelamentoItemMesa, Item, Impressora.Codigo, Impressora.Qtde, Impressora.VlrUnit)))
        return false;
    PontoQueda::Marcar("mesa.item.cancelamento.intencao");
    if (!Untecf::CancelarItem(Impressora) && !tomado(m, false))
        return false;
    PontoQueda::Marcar("mesa.item.cancelado");
    return true;
}

bool TransferirMesa(const Intencao &Item, int MesaDestino, bool Juncao)
{
    TMDCore &m = ModuloAtual();
    if (!livre(m, Item))
        return false;
    // Item describes the origin table and its sale. The empty code, quantity and price are not
    // read by tratarTransferencia, which decides by table numbers and fiscal items.
    tDadosControleOperacao d = dados(EtapaTransferenciaMesa, Item, QString(), QString(), QString());
    d.Operacao.insert(QStringLiteral("DESTINO"), QString::number(MesaDestino));
    d.Operacao.insert(QStringLiteral("JUNCAO"), Juncao ? QStringLiteral("S") : QStringLiteral("N"));
    if (!gravar(m, d))
        return false;
    PontoQueda::Marcar("mesa.transferencia.intencao");
    // Unlike single items, a refusal here is taken at its word, with no comparison of counts, and
    // the intent is dropped. On success it stays until the caller has stored the move and calls
    // Concluir.
    if (!Untecf::TransferenciaMesaFiscal(MDIdentity(m).iECF, QString::number(Item.MES_CODIGO), QString::number(MesaDestino))) {
        excluir(m); // refused: the printer kept the table
        return false;
    }
    PontoQueda::Marcar("mesa.transferencia.impressora");
    return true;
}

void Concluir()
{
    // Deletes the file whatever intent it holds, so call it only after the database commit for
    // that operation.
    excluir(ModuloAtual());
}

Queda TratarQueda(TMDCore &m, bool ExibirMsg)
{
    // The result tells the caller whether the file is gone: after Pendente it is still in place
    // and the same settlement can be tried again.
    return tratar(m, ExibirMsg);
}

} // namespace ItemMesaRestaurante
