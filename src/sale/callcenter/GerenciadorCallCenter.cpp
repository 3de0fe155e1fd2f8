/*
 * Takes the call centre's order files from a folder, stores each one as a delivery sale, prints it
 * and answers with a status file. VerificarPedidos drives the path: ValidarPedido loads one file
 * into six tables, ImportarPedido writes the sale in one transaction, ImpressaoCupomFiscal prints
 * and opens it, and GerarRetornoAposImportar answers and files the order away. Checks, import and
 * answers all read those same tables, so an object holds one order at a time and the calls must
 * keep this order. VDE_CALLRESPONDIDO stays 'N' until the last step, which lets a later poll
 * finish an interrupted order. Orders scheduled for the cash date wait in cdsAgendados.
 */
#include "sale/callcenter/GerenciadorCallCenter.h"
#include "sale/callcenter/BancoCallCenter_p.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/startup/Pastas.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "production/ConferenciaPedido.h"
#include "production/ImprimirDepto.h"
#include "sale/callcenter/CallCenter.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "sale/model/TMDVenda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

namespace {

using BancoCallCenter::consultar;
using BancoCallCenter::contador;
using BancoCallCenter::executar;
using BancoCallCenter::loja;
using BancoCallCenter::registrar;

QString S(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

// The delivery sale's coupon goes to this terminal's fiscal printer.
bool CupomNoECF() { return MDIdentity->iECF > 0 && Untmd::gb_VendDeliFisc; }

// The text travels as UTF-8 inside the exception, which is why the handlers below read what() back
// with QString::fromUtf8. Being a plain runtime_error, it lands in the general std::exception
// branch and not in the one for ERCallCenter.
[[noreturn]] void falhar(const QString &t) { throw std::runtime_error(t.toStdString()); }

// Gives the first record, or one shared empty record when the table has no rows. The refusal paths
// rely on this: after a failed load the tables are empty, yet the answer and the rejection row
// still ask for the order number, the id and the total. The result refers into the table, so it
// must not be kept across a new CarregarXML.
const PedidoCallCenter::Registro &um(const PedidoCallCenter::Tabela &t)
{
    // Static because a reference to it is returned; a local record would be gone by the time the
    // caller read it.
    static const PedidoCallCenter::Registro vazio;
    return t.empty() ? vazio : t.front();
}

// A numeric field as it stands after the conversion (points and commas as commas).
Currency numero(const QString &texto)
{
    // Empty or unreadable text counts as zero and raises nothing. "12,50" becomes "12.50" and is
    // read as 12.50, while "1.234,50" becomes "1.234.50", is not a number, and gives 0. Order
    // fields that must be numeric have passed ValidarCamposNumericos before their amounts are
    // compared or stored.
    QString t = texto.trimmed();
    if (t.isEmpty())
        return Currency();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const Currency c = Currency::fromString(t, &ok);
    return ok ? c : Currency();
}

QString moeda(Currency c) { return QStringLiteral("R$ ") + c.format(QStringLiteral("#,##0.00")); }

// Text that does not fit the pattern gives an invalid date, and the callers test for that with
// isValid() or by comparing with the cash date. The day and month need two digits and the year
// four.
QDate data(const QString &t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }
// The first eight characters are kept, so "19:30:00.000" is read as 19:30:00. Seconds are
// required: "19:30" gives an invalid time, which refuses a scheduled order in ValidarRegistro_00.
QTime hora(const QString &t) { return QTime::fromString(t.left(8), QStringLiteral("HH:mm:ss")); }

// "ddd.ddd.ddd-dd" for 11 characters, "dd.ddd.ddd/dddd-dd" otherwise; kind 2 CPF, 1 CNPJ.
QString formatarCPFCNPJ(const QString &d, int &tipo)
{
    // Expects bare digits, since the separators are placed by position: 12345678901 becomes
    // 123.456.789-01 with kind 2, and 12345678000199 becomes 12.345.678/0001-99 with kind 1. Empty
    // input returns empty text with kind 0, and the callers then store NULL or look up no
    // document.
    tipo = 0;
    if (d.isEmpty())
        return {};
    if (d.size() == 11) {
        tipo = 2;
        return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
    }
    tipo = 1;
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) + QLatin1Char('-')
           + d.mid(12, 2);
}

// An empty text is stored as NULL.
SqlValue campo(const QString &t, int largura)
{
    // Trimmed before it is cut, so leading blanks do not use up the width: with width 5, "
    // ABCDEFG" is stored as "ABCDE". A text made of blanks alone becomes NULL too.
    const QString v = t.trimmed();
    return v.isEmpty() ? SqlValue() : SqlValue(v.left(largura));
}

QString listar(const QStringList &l) { return l.join(QLatin1Char(',')); }

} // namespace

// Reads the folders and the reload time once per object and checks none of them; the opening
// checks below do that. Each folder comes from Pasta with its separator at the end, so the paths
// in this class are built by plain concatenation with the file name. A folder not configured stays
// empty, which the methods test before using it.
GerenciadorCallCenter::GerenciadorCallCenter()
{
    DIR_RETORNO_PEDIDOS = TCallCenter::Pasta(QStringLiteral("CFG_CALLPATHRESP"));
    DIR_PEDIDO_NOVOS = TCallCenter::Pasta(QStringLiteral("CFG_CALLPATHREC"));
    DIR_MOTIVOS = TCallCenter::Pasta(QStringLiteral("CFG_CALLPATHMOTIVOS"));
    // The mapping files are installed in the data folder, not beside the program: an installation
    // keeps the program's folder read-only, so the store's set-up puts them here.
    sMapper = Pastas::gravacao(*MDIdentity, QStringLiteral("MapperXML")) + QLatin1Char('/');
    // Zero, a negative number or a missing setting that reads as zero would leave no usable
    // interval, so 30 takes its place.
    const int t = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTEMPORECARREGARCONS")));
    iCFG_CALLTEMPORECARREGARCONS = t > 0 ? t : 30;
}

// ---- Opening checks.

bool GerenciadorCallCenter::VerificarMotivosCancelamento()
{
    // One active reason that came from a reasons file is enough. False has two causes: the query
    // failed, in which case nothing is said here, or no such reason exists, in which case the
    // operator is told. Reasons this class registers itself have COP_IMPORTADO = 'N' and do not
    // count.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 COP_CODIGO FROM CALLOBSERVACAOSTATUSPEDIDO WHERE LOJ_CODIGO = :L AND COP_ATIVO = 'S' "
                                             "AND COP_IMPORTADO = 'S'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->IsEmpty())
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe motivos de cancelamento no Mendro, verificar se foi gerado o arquivo de motivos do "
                                                  "call center."));
    return false;
}

// Used as an opening check and again before each answer is written, because the folder may be a
// share that went away meanwhile. It tests the answer folder alone; the folder of new orders is
// tested by VerificarPedidos on each poll.
bool GerenciadorCallCenter::ValidarPaths()
{
    if (DIR_RETORNO_PEDIDOS.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Caminho de resposta do Call-Center não informado."));
        return false;
    }
    if (!QDir(DIR_RETORNO_PEDIDOS).exists()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Caminho de resposta do Call-Center não existe."));
        return false;
    }
    return true;
}

// Each of the six record tables needs its own mapping file, and without one of them CarregarXML
// would refuse the orders it reads. The check stops at the first file that is absent, so the
// message names a single file even when several are missing.
bool GerenciadorCallCenter::ValidarXTR()
{
    for (const QString &n : PedidoCallCenter::kMapasPedido)
        if (!QFile::exists(sMapper + n)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo de mapeando não encontrado (") + n + QStringLiteral(")."));
            return false;
        }
    return true;
}

// Creates the two folders MoverArquivoPedido uses under the answer folder: PROC for orders that
// were imported and NPROC for those refused. mkpath also succeeds when the folder is already
// there, so the call can be repeated. ValidarPaths should have passed first, since the path is
// built from the answer folder.
bool GerenciadorCallCenter::CriarPastas()
{
    for (const char *sub : {"NPROC", "PROC"})
        if (!QDir().mkpath(DIR_RETORNO_PEDIDOS + QString::fromLatin1(sub))) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A pasta %1 não pôde ser criada.").arg(DIR_RETORNO_PEDIDOS + QString::fromLatin1(sub)));
            return false;
        }
    return true;
}

// ---- Loading and checks.

void GerenciadorCallCenter::CarregarXML(const QString &pasta, const QString &arquivo)
{
    // The tables are emptied before anything can fail, so a file that cannot be read does not
    // leave the previous order's number or total to be used in its refusal.
    tPedido.clear(), tCliente.clear(), tEndereco.clear(), tItens.clear(), tFormaPagto.clear(), tTotalizador.clear();
    // Set before the file is opened: recusar moves sArquivo away, and it must name this file even
    // when the loading below throws.
    sArquivo = arquivo;
    QFile f(pasta + arquivo);
    QByteArray xml;
    if (f.size() > PedidoCallCenter::kTamanhoMaximo || !f.open(QIODevice::ReadOnly))
        throw ERSemRetorno(QStringLiteral("Problemas para carregar o Pedido [E:1]: %1")
                               .arg(f.size() > PedidoCallCenter::kTamanhoMaximo ? QStringLiteral("arquivo grande demais") : f.errorString())
                               .toStdString());
    // Never more than the cap, even from a file that grew since its size was looked at.
    xml = f.read(PedidoCallCenter::kTamanhoMaximo + 1);
    // One byte more than the cap was asked for, so a result longer than the cap proves the file is
    // too large without reading the rest of it.
    if (xml.size() > PedidoCallCenter::kTamanhoMaximo)
        throw ERSemRetorno(QStringLiteral("Problemas para carregar o Pedido [E:1]: arquivo grande demais").toStdString());
    // This array, kMapasPedido and the stage numbers below go together by position: index 3 is the
    // items table, its mapping file and stage 4. A change in the order of one needs the same
    // change in the others.
    PedidoCallCenter::Tabela *tabelas[] = {&tPedido, &tCliente, &tEndereco, &tItens, &tFormaPagto, &tTotalizador};
    // The number shown as [E:n] in the message, telling which table failed. Stage 1 is shared with
    // the failures to read the file above, and 5 is not used: payments, at index 4, report 6.
    const int estagios[] = {1, 2, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i) {
        PedidoCallCenter::Mapa m;
        QString erro;
        if (!PedidoCallCenter::CarregarMapa(sMapper + PedidoCallCenter::kMapasPedido[i], m, erro)
            || !PedidoCallCenter::LerTabela(xml, m, *tabelas[i], erro)) {
            // A partial order is not left behind. If the payments fail to load, the header and
            // items already read are dropped too, and numeroPedidoCarregado then gives 0.
            for (auto *t : tabelas)
                t->clear();
            throw ERSemRetorno(QStringLiteral("Problemas para carregar o Pedido [E:%1]: %2").arg(estagios[i]).arg(erro).toStdString());
        }
    }
}

// Rewrites the numeric fields in place with a decimal comma and refuses the order at the first one
// that is not a number. It takes the first record of four tables without testing them, so it may
// run only after ValidarPedido has found every table filled. The later checks and the import read
// the rewritten values.
void GerenciadorCallCenter::ValidarCamposNumericos()
{
    // With sePresente, an empty field is accepted and left alone; without it, empty text fails the
    // pattern and refuses the order. "12.50" becomes "12,50" and passes. "1.234,50" becomes
    // "1,234,50", has two commas and is refused, so thousands separators are not accepted.
    auto converter = [](PedidoCallCenter::Registro &r, const char *nome, bool sePresente) {
        QString t = r.valor(nome).trimmed();
        if (sePresente && t.isEmpty())
            return;
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        // Stored before it is tested, which does no harm as a field that fails ends the handling
        // of this order with an exception.
        r.definir(nome, t);
        static const QRegularExpression numeroValido(QStringLiteral("^[-+]?\\d+(,\\d+)?$"));
        if (!numeroValido.match(t).hasMatch())
            throw ERConversao(QStringLiteral("Campo [%1] do Pedido: Valor Inválido [%2].").arg(QString::fromLatin1(nome), t).toStdString());
    };
    auto &p = tPedido.front();
    converter(p, "codigoLoja", false);
    converter(p, "numeroPedido", false);
    auto &c = tCliente.front();
    converter(c, "idCliente", false);
    converter(c, "ddd", false);
    converter(c, "telefone", false);
    converter(c, "ramal", true);
    // The house number is compulsory and must be numeric, so text such as "S/N" refuses the whole
    // order.
    converter(tEndereco.front(), "numero", false);
    for (auto &i : tItens)
        for (const char *n : {"codigoProduto", "quantidade", "valorUnitario", "valorTotal"})
            converter(i, n, false);
    for (auto &f : tFormaPagto) {
        converter(f, "valor", false);
        for (const char *n : {"comp", "banco", "agencia", "numeroConta", "c2", "numeroCheque", "c3", "dia", "ano"})
            converter(f, n, true);
    }
    auto &t = tTotalizador.front();
    for (const char *n : {"valorTotalProdutos", "valorTotalPedido", "valorTotalPago"})
        converter(t, n, false);
    converter(t, "valorTotalEntrega", true);
    converter(t, "numeroVeiculosAdicionais", true);
}

bool GerenciadorCallCenter::BuscarPedido(const QString &idPedido, int *venda, QDate *dia, bool *respondido)
{
    // Finds the sale already stored for a call-centre id, looking at the cash date and the two
    // days before it: with cash date 10, days 8, 9 and 10. Cancelled sales are left out, so an
    // order whose sale was cancelled can be imported again. When several match, the latest cash
    // date wins.
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 VD.VEN_CONTROLE, VD.CAI_DATA, VD.VDE_CALLRESPONDIDO FROM VENDADELIVERY VD JOIN VENDA V ON "
                                             "V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE "
                                             "VD.LOJ_CODIGO = :L AND VD.VDE_PREPEDIDO = :P AND VD.CAI_DATA BETWEEN :D0 AND :D1 AND "
                                             "COALESCE(V.VEN_SITUACAO, '') <> 'C' ORDER BY VD.CAI_DATA DESC"),
                              {{"L", loja()},
                               {"P", idPedido.trimmed()},
                               {"D0", MDIdentity->dCAI_DATA.addDays(-2)},
                               {"D1", MDIdentity->dCAI_DATA}});
    if (ds->IsEmpty())
        return false;
    // The three output pointers may be null when the caller wants to know just whether the order
    // exists. When nothing is found they keep the values the caller gave them.
    if (venda)
        *venda = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    if (dia)
        *dia = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    // Anything other than 'N' counts as answered, NULL included. ImportarPedido stores 'N' and
    // GerarRetornoAposImportar turns it into 'S', so 'N' marks an import whose answer was not
    // finished.
    if (respondido)
        *respondido = ds->FieldByName(QStringLiteral("VDE_CALLRESPONDIDO")).asString() != QLatin1String("N");
    return true;
}

// Checks the header: the order must be for this store and company, must not be stored yet, must
// carry the cash date unless the operator accepts another, and must have a date and time if it is
// scheduled. The duplicate check here gives an early refusal; the one inside ImportarPedido's
// transaction is the one that decides.
void GerenciadorCallCenter::ValidarRegistro_00()
{
    const auto &p = um(tPedido);
    const QString numeroPedido = p.valor("numeroPedido");
    if (p.valor("codigoLoja").toInt() != MDIdentity->iLOJ_CALLCODIGO)
        throw ERCallCenter(QStringLiteral("Código da Loja no pedido(%1) diferente do código da loja no call-center cadastrado no sistema(%2).")
                               .arg(p.valor("codigoLoja"))
                               .arg(MDIdentity->iLOJ_CALLCODIGO)
                               .toStdString());
    if (p.valor("codigoEmpresa").trimmed() != MDIdentity->sLOJ_EMPCALLCODIGO.trimmed())
        throw ERCallCenter(QStringLiteral("Código da Empresa no pedido(%1) diferente do código da empresa no call-center cadastrado no sistema(%2).")
                               .arg(p.valor("codigoEmpresa"), MDIdentity->sLOJ_EMPCALLCODIGO)
                               .toStdString());
    if (BuscarPedido(p.valor("idPedido")))
        throw ERCallCenter(QStringLiteral("Pedido (%1) já importado anteriormente.").arg(numeroPedido).toStdString());
    const QDate geracao = data(p.valor("dataGeracao"));
    // A date that cannot be read is invalid and so differs from the cash date as well. It brings
    // up the same question, and a "no" reports it as 30/12/1899.
    if (geracao != MDIdentity->dCAI_DATA) {
        // Keyboard and mouse are released first, because the question waits for the operator's
        // reply.
        MDInput->DesbloquearTecladoMouse();
        if (!Untfuncoes::Confirmar(QStringLiteral("A Data do Caixa está diferente da Data de Geração do Pedido ") + numeroPedido
                                   + QStringLiteral(". Deseja importar o Pedido?")))
            throw ERCallCenter(QStringLiteral("Data do Pedido(%1) diferente da Data do Caixa(%2).")
                                   .arg(geracao.isValid() ? geracao.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("30/12/1899"),
                                        MDIdentity->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy")))
                                   .toStdString());
    }
    if (p.valor("tipoPedido").trimmed() == QLatin1String("A")) {
        const QTime h = hora(p.valor("horaAgendamento"));
        // Midnight is treated as no time given, so an order scheduled for 00:00:00 is refused like
        // one with an empty hour.
        if (!data(p.valor("dataAgendamento")).isValid() || !h.isValid() || h == QTime(0, 0))
            throw ERCallCenter(
                QStringLiteral("Pedido (%1) não tem data/hora de agendamento mas está definido como Agendado.").arg(numeroPedido).toStdString());
    }
}

// Checks the items against the product register. Missing products and missing rates are collected
// over the whole order, so one refusal names them all; quantity and price stop at the first bad
// item. Missing products are reported before rates.
void GerenciadorCallCenter::ValidarRegistro_20()
{
    QStringList codigos;
    // Going through a number drops leading zeros, so "00123" and "123" are the same product both
    // in the query and in the lists of the message.
    for (const auto &i : tItens)
        codigos << QString::number(i.valor("codigoProduto").toLongLong());
    QStringList faltam, semAliquota;
    const bool nfc = MDIdentity->gb_PDVTrabNotaFiscCons;
    // The rates programmed in the terminal's fiscal printer. They are checked only when the
    // delivery sale's coupon goes to that printer (the terminal has one and delivery sales are
    // fiscal), the same condition the import's date-time check runs under: a terminal that prints
    // no coupon needs no printer rate, and checking would refuse every taxed order it receives.
    // A fiscal terminal whose printer has no rates registered refuses them (the coupon would fail).
    const bool cupomNoEcf = !nfc && CupomNoECF();
    // Rates are held as the raw value of the amount, not as text, so "18", "18,00" and "18.00"
    // compare as equal.
    QSet<qint64> aliquotasEcf;
    if (cupomNoEcf) {
        DataSetPtr a = consultar(QStringLiteral("SELECT A.ECF_ALIQUOTA FROM CADECFALIQUOTA A JOIN CADECF E ON E.LOJ_CODIGO = A.LOJ_CODIGO AND "
                                                "E.ECF_NUMSERIE = A.ECF_NUMSERIE WHERE E.LOJ_CODIGO = :L AND E.PDV_CODIGO = :P"),
                                 {{"L", loja()}, {"P", MDIdentity->iPDV_CODIGO}});
        for (a->First(); !a->Eof(); a->Next())
            aliquotasEcf.insert(a->FieldByName(QStringLiteral("ECF_ALIQUOTA")).asCurrency().raw());
    }
    for (const QString &c : codigos) {
        DataSetPtr ds = consultar(QStringLiteral("SELECT R.PRO_ST, R.PRO_ALIQUOTA FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = "
                                                 "P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L AND P.PRO_CODIGO = :C"),
                                  {{"L", loja()}, {"C", c.toLongLong()}});
        // A product that is not registered has no rate to look at, so the loop goes on to the next
        // one. The same product on two items is listed once.
        if (ds->IsEmpty()) {
            if (!faltam.contains(c))
                faltam << c;
            continue;
        }
        const QString st = ds->FieldByName(QStringLiteral("PRO_ST")).asString().trimmed().toUpper();
        const QString aliq = ds->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asString().trimmed();
        if (st != QLatin1String("F") && st != QLatin1String("N") && st != QLatin1String("I")
            && (nfc ? aliq.isEmpty() : cupomNoEcf && (aliq.isEmpty() || !aliquotasEcf.contains(numero(aliq).raw()))) && !semAliquota.contains(c))
            semAliquota << c;
    }
    if (!faltam.isEmpty())
        throw ERCallCenter((QStringLiteral("Existem produtos não cadastrados no Sistema. Produtos: ") + listar(faltam) + QLatin1Char('.')).toStdString());
    if (!semAliquota.isEmpty())
        throw ERCallCenter(((nfc ? QStringLiteral("Existem produtos sem alíquotas. Produtos: ")
                                 : QStringLiteral("Existem produtos sem alíquotas ou alíquotas não cadastradas no ECF. Produtos: "))
                            + listar(semAliquota) + QLatin1Char('.'))
                               .toStdString());
    for (const auto &i : tItens) {
        bool inteiro = false;
        // Quantities must be whole numbers: "2,5" and "2,000" both fail the conversion. The error
        // thrown is a general one, so ValidarPedido reports it as an internal problem and takes
        // the order number from the file name, unlike the refusals just below.
        const int q = i.valor("quantidade").trimmed().toInt(&inteiro);
        if (!inteiro)
            throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(i.valor("quantidade")).toStdString());
        if (q < 1)
            throw ERCallCenter(QStringLiteral("Quantidade do produto (%1) deve ser maior que zero.").arg(i.valor("codigoProduto")).toStdString());
        if (numero(i.valor("valorUnitario")) <= Currency())
            throw ERCallCenter(QStringLiteral("Valor Unitário do produto (%1) deve ser maior que zero.").arg(i.valor("codigoProduto")).toStdString());
    }
}

// Each payment must lead to a payment type of the store. The card brand's code, when present,
// replaces the payment form's code, and ImportarPedido makes the same choice when it stores the
// payment. If the two differed, a payment could pass here and then find no type there.
void GerenciadorCallCenter::ValidarRegistro_30()
{
    QStringList pagamentos, bandeiras;
    for (const auto &f : tFormaPagto) {
        const QString b = f.valor("codBandeira").trimmed();
        if (!b.isEmpty())
            bandeiras << b;
        else
            pagamentos << f.valor("formaPagamento").trimmed();
    }
    QSet<QString> cadastrados;
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIN_CALLCODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :L AND FIN_CALLCODIGO IS NOT NULL"),
                              {{"L", loja()}});
    for (ds->First(); !ds->Eof(); ds->Next())
        cadastrados.insert(ds->FieldByName(QStringLiteral("FIN_CALLCODIGO")).asString().trimmed());
    // Returns the codes that are not registered, each one once and in the order they appear in the
    // file. An empty payment code is also reported, as it is not among the registered ones unless
    // a blank code was stored.
    auto faltam = [&](const QStringList &l) {
        QStringList f;
        for (const QString &c : l)
            if (!cadastrados.contains(c) && !f.contains(c))
                f << c;
        return f;
    };
    if (const QStringList f = faltam(pagamentos); !f.isEmpty())
        throw ERCallCenter((QStringLiteral("Não existe finalizador cadastrado no Sistema para o finalizador do pedido. Finalizadores: ") + listar(f))
                               .toStdString());
    if (const QStringList f = faltam(bandeiras); !f.isEmpty())
        throw ERCallCenter(
            (QStringLiteral("Não existe finalizador de cartão cadastrado no Sistema para o finalizador do pedido. Cód. Bandeiras: ") + listar(f))
                .toStdString());
}

// Compares the totals sent with totals worked out from the lines, to the exact amount. Example: 2
// x 10,00 plus 1 x 5,50 must equal a product total of 25,50, and with a delivery fee of 4,00 the
// order total must be 29,50. The payments must add up to the amount paid; that amount is not tied
// to the order total here, because ImportarPedido works out change from it.
void GerenciadorCallCenter::ValidarRegistro_40()
{
    const auto &t = um(tTotalizador);
    Currency pagos, produtos;
    for (const auto &f : tFormaPagto)
        pagos += numero(f.valor("valor"));
    for (const auto &i : tItens)
        produtos += Currency(i.valor("quantidade").trimmed().toInt()) * numero(i.valor("valorUnitario"));
    const Currency pago = numero(t.valor("valorTotalPago")), totProd = numero(t.valor("valorTotalProdutos")),
                   totPed = numero(t.valor("valorTotalPedido")), taxa = numero(t.valor("valorTotalEntrega"));
    if (pagos != pago)
        throw ERCallCenter(QStringLiteral("Valor total dos finalizadores (%1) não confere com o Total Pago (%2).").arg(moeda(pagos), moeda(pago)).toStdString());
    if (produtos != totProd)
        throw ERCallCenter(
            QStringLiteral("Somatória dos produtos (%1) não confere com o Total dos Produtos (%2).").arg(moeda(produtos), moeda(totProd)).toStdString());
    if (produtos + taxa != totPed)
        throw ERCallCenter(QStringLiteral("Total do Pedido (%1) não confere com o total dos produtos somado a entrega (%2).")
                               .arg(moeda(totPed), moeda(produtos + taxa))
                               .toStdString());
}

// Gives 0 when no order is loaded or when its number is not a whole number. The handler for
// conversion errors uses that 0 as the sign to take the number from the file name.
qint64 GerenciadorCallCenter::numeroPedidoCarregado() const { return um(tPedido).valor("numeroPedido").trimmed().toLongLong(); }

// Answers first and moves the file afterwards. If the answer throws, the file is still among the
// new orders and the next poll tries it again; in the other order it would be filed away with the
// call centre not told. `motivo` goes into the answer file, `texto` into the store's own record of
// rejections.
void GerenciadorCallCenter::recusar(int status, qint64 numero, const QString &motivo, const QString &texto)
{
    GerarArquivoRetorno(status, numero, motivo, texto);
    MoverArquivoPedido(false, sArquivo);
}

// Loads one file and runs the checks from the cheapest to the widest. Every failure ends in
// recusar with status 4 and a false result, so the caller has nothing left to answer. An exception
// that comes out of here was thrown by recusar itself, when the refusal could not be recorded or
// written.
bool GerenciadorCallCenter::ValidarPedido(const QString &pasta, const QString &arquivo)
{
    try {
        CarregarXML(pasta, arquivo);
        const std::pair<PedidoCallCenter::Tabela *, const char *> tabelas[] = {
            {&tPedido, "00"}, {&tCliente, "10"}, {&tEndereco, "11"}, {&tItens, "20"}, {&tFormaPagto, "30"}, {&tTotalizador, "40"}};
        // This must come before ValidarCamposNumericos, which takes the first record of the tables
        // without looking whether there is one.
        for (const auto &[t, tipo] : tabelas)
            if (t->empty())
                throw ERSemRetorno(QStringLiteral("Não foi localizado o registro do tipo %1.").arg(QString::fromLatin1(tipo)).toStdString());
        ValidarCamposNumericos();
        ValidarRegistro_00();
        ValidarRegistro_20();
        ValidarRegistro_30();
        ValidarRegistro_40();
        return true;
    } catch (const ERCallCenter &e) {
        const QString m = QString::fromUtf8(e.what());
        recusar(4, numeroPedidoCarregado(), QStringLiteral("PEDIDO NAO PASSOU NA VALIDACAO DOS REGISTROS: ") + m, m);
    } catch (const ERSemRetorno &e) {
        // The load failed or a record type is missing, so the tables may hold no order number; the
        // one in the file name is used.
        const QString m = QString::fromUtf8(e.what());
        recusar(4, PedidoCallCenter::NumeroDoNome(arquivo), QStringLiteral("PROBLEMA AO CARREGAR O XML DO PEDIDO: ") + m, m);
    } catch (const ERConversao &e) {
        const qint64 n = numeroPedidoCarregado();
        // The order number may be the very field that could not be converted. It then reads as 0
        // and the number in the file name stands in for it.
        recusar(4, n > 0 ? n : PedidoCallCenter::NumeroDoNome(arquivo), QStringLiteral("PROBLEMA NA CONVERSAO DE CAMPOS NUMERICOS"),
                QString::fromUtf8(e.what()));
    } catch (const std::exception &e) {
        const QString m = QString::fromUtf8(e.what());
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha não cadastrada: ") + m);
        recusar(4, PedidoCallCenter::NumeroDoNome(arquivo), QStringLiteral("PROBLEMAS INTERNOS DO SISTEMA"), m);
    }
    return false;
}

// ---- Import.

int GerenciadorCallCenter::ObterMotivo(const QString &texto, QString &codigoCallCenter, bool ativo, bool importado)
{
    // The text is brought to the form used for storage before it is looked up: line ends become CR
    // LF, one is added at the end, and the result is cut to 100 characters. "PEDIDO AGENDADO" is
    // searched and stored as those 15 characters plus CR LF. Skipping this for a lookup would miss
    // the stored row and add a second one. Two reasons alike in their first 100 characters share a
    // row.
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A text that already ends in a line end would otherwise get a second one, and so would not
    // match the same text sent without it.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    const QString normal = (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).left(100);
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 COP_CODIGO, COP_CODIGOCALLCENTER FROM CALLOBSERVACAOSTATUSPEDIDO WHERE LOJ_CODIGO = :L "
                                             "AND COP_DESCRICAO = :D"),
                              {{"L", loja()}, {"D", normal}});
    if (!ds->IsEmpty()) {
        const int codigo = int(ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger());
        // The parameter works both ways: empty, it receives the code already stored, and the
        // update below writes that code back; filled, it replaces the stored one. Callers without
        // a code can therefore reuse a reason without wiping its code.
        if (codigoCallCenter.isEmpty())
            codigoCallCenter = ds->FieldByName(QStringLiteral("COP_CODIGOCALLCENTER")).asString();
        // A known reason takes over the caller's flags. This is how ImportarMotivos brings back
        // the reasons it has just switched off.
        registrar(QStringLiteral("UPDATE CALLOBSERVACAOSTATUSPEDIDO SET COP_ATIVO = :A, COP_IMPORTADO = :I, COP_CODIGOCALLCENTER = :CC WHERE "
                                 "LOJ_CODIGO = :L AND COP_CODIGO = :C"),
                  {{"A", S(ativo)}, {"I", S(importado)}, {"CC", campo(codigoCallCenter, 50)}, {"L", loja()}, {"C", codigo}});
        return codigo;
    }
    const int codigo = contador("COP_CODIGO");
    registrar(QStringLiteral("INSERT INTO CALLOBSERVACAOSTATUSPEDIDO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAO, COP_ATIVO, COP_IMPORTADO, "
                             "COP_CODIGOCALLCENTER) VALUES (:L, :C, :D, :A, :I, :CC)"),
              {{"L", loja()}, {"C", codigo}, {"D", normal}, {"A", S(ativo)}, {"I", S(importado)}, {"CC", campo(codigoCallCenter, 50)}});
    return codigo;
}

namespace {

int obterTaxa(Currency taxa)
{
    // The fee is registered with two decimals: rounded once, the same value is looked up and
    // inserted, so a fee such as 5,125 finds the row it added the first time.
    const Currency valor = taxa.roundTo(2, Currency::Rounding::HalfUp);
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 TXE_CODIGO FROM CADTAXAENTREGA WHERE LOJ_CODIGO = :L AND TXE_VALOR = :V"),
                              {{"L", loja()}, {"V", valor}});
    // This function and the ones after it follow one pattern: look for the row, return its code if
    // found, otherwise take a new number and insert. A fee of zero is registered like any other,
    // so each order has a fee code to put on the customer.
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("TXE_CODIGO")).asInteger());
    const int c = contador("TXE_CODIGO");
    registrar(QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_VALOR, TXE_TRABVALOR, TXE_TRABPERCENTUAL, "
                             "TXE_PERCENTUAL) VALUES (:L, :C, '', :V, 'S', 'N', 0)"),
              {{"L", loja()}, {"C", c}, {"V", valor}});
    return c;
}

int obterCidade(const QString &nome, const QString &uf)
{
    const QString n = nome.trimmed().left(60);
    // Without a name nothing is registered and 0 is returned, which the callers store as NULL.
    if (n.isEmpty())
        return 0;
    // The name alone is compared; the state is used when a new city is inserted and does not
    // separate two cities of the same name. The cheque's city is looked up this way with no state
    // at all.
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 CID_CODIGO FROM CADCIDADE WHERE CID_NOME = :N"), {{"N", n}});
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("CID_CODIGO")).asInteger());
    const int c = contador("CID_CODIGO");
    registrar(QStringLiteral("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF, CID_CODIBGE, CID_CODPAIS) VALUES (:C, :N, :U, '0', '1058')"),
              {{"C", c}, {"N", n}, {"U", uf.trimmed().left(2)}});
    return c;
}

int obterCliente(const QString &nome, const QString &fone)
{
    // Both values are cut before the search to the length they are inserted with. Searching with
    // the full text would miss a long name stored in short form and add the customer again with
    // each order. Name and phone together identify the customer: a change in either one gives a
    // new record.
    const QString n = nome.trimmed().left(60), f = fone.trimmed().left(20);
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 CLI_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = :L AND CLI_NOME = :N AND CLI_FONE = :F"),
                              {{"L", loja()}, {"N", n}, {"F", f}});
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    const int c = contador("CLI_CODIGO");
    registrar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_DTCAD, CLI_BLOQUEADO, CLI_BRINDE) VALUES (:L, :C, "
                             ":N, :F, :D, 'N', 'N')"),
              {{"L", loja()}, {"C", c}, {"N", n}, {"F", f}, {"D", QDate::currentDate()}});
    return c;
}

int obterOrigem(const QString &origem)
{
    const QString o = origem.trimmed().left(50);
    if (o.isEmpty())
        return 0;
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 OCC_CODIGO FROM CADORIGEMCALLCENTER WHERE LOJ_CODIGO = :L AND OCC_DESCRICAO = :D"),
                              {{"L", loja()}, {"D", o}});
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("OCC_CODIGO")).asInteger());
    const int c = contador("OCC_CODIGO");
    registrar(QStringLiteral("INSERT INTO CADORIGEMCALLCENTER (LOJ_CODIGO, OCC_CODIGO, OCC_DESCRICAO) VALUES (:L, :C, :D)"), {{"L", loja()}, {"C", c}, {"D", o}});
    return c;
}

int obterObservacao(const QString &texto)
{
    // Trimmed and cut to 40 before the search, so a preparation note longer than that finds the
    // row it added the first time.
    const QString t = texto.trimmed().left(40);
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 OBS_CODIGO FROM CADOBSERVACAO WHERE LOJ_CODIGO = :L AND OBS_DESCRICAO = :D"),
                              {{"L", loja()}, {"D", t}});
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("OBS_CODIGO")).asInteger());
    const int c = contador("OBS_CODIGO");
    registrar(QStringLiteral("INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (:L, :C, :D)"), {{"L", loja()}, {"C", c}, {"D", t}});
    return c;
}

int buscarFinalizador(const QString &codigo)
{
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 FIN_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :L AND TRIM(FIN_CALLCODIGO) = :C"),
                              {{"L", loja()}, {"C", codigo.trimmed()}});
    // 0 means no payment type has this code. ValidarRegistro_30 has already refused such orders,
    // so the import normally gets a real code. The column is trimmed in the query because that
    // check compares trimmed values too.
    return ds->IsEmpty() ? 0 : int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
}

// The cheque date of a payment: day, month (a number or the month's name) and year.
QDate dataCheque(const PedidoCallCenter::Registro &f)
{
    const QString dia = f.valor("dia").trimmed(), mes = f.valor("mes").trimmed(), ano = f.valor("ano").trimmed();
    if (dia.isEmpty() || mes.isEmpty() || ano.isEmpty())
        return {};
    bool ok = false;
    int m = mes.toInt(&ok);
    // A month that is not a positive number is looked up by its first three letters: "Março" gives
    // "MAR", at position 2, so month 3. An unknown name gives position -1 and month 0, which makes
    // an invalid date, and the caller takes that as no date.
    if (!ok || m <= 0) {
        static const QStringList meses = {QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
                                          QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
                                          QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};
        m = int(meses.indexOf(mes.left(3).toUpper())) + 1;
    }
    return QDate(ano.toInt(), m, dia.toInt());
}

} // namespace

QString GerenciadorCallCenter::situacaoImportada(const QString &tipoPedido)
{
    // Open at once when the coupon waits for the dispatch or the order is scheduled; otherwise a
    // new delivery sale ("T") until its coupon is printed (ImpressaoCupomFiscal).
    const bool aberta = MDSettings->LerConfiguracao(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY")).trimmed().toUpper() == QLatin1String("E")
                        || tipoPedido.trimmed() == QLatin1String("A");
    return aberta ? QStringLiteral("A") : QStringLiteral("T");
}

bool GerenciadorCallCenter::ImportarPedido(const QString &pasta, const QString &arquivo, int &VEN_CONTROLE)
{
    Q_UNUSED(pasta);
    // The caller gets a sale number only after the transaction is confirmed; in every other
    // outcome it stays 0.
    VEN_CONTROLE = 0;
    // The printer's clock is checked only when the delivery coupon goes to a fiscal printer: a
    // terminal without one has no printer clock to compare, and the check would fail and close
    // the console at every order it receives.
    if (CupomNoECF()) {
        QString movimento;
        if (!Untecf::ValidarDataHora(MDIdentity->iECF, true, movimento)) {
            // This case returns without a refusal, so the file stays among the new orders. The
            // flag lets VerificarPedidos tell it from a refused order, as both return false.
            m_dataHoraRecusada = true; // told by the check; the console closes
            return false;
        }
    }
    // These refer into the loaded tables and stay valid because nothing reloads them before the
    // function ends. The handler at the end still reads the order number from the same tables.
    const auto &p = um(tPedido), &c = um(tCliente), &e = um(tEndereco), &t = um(tTotalizador);
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
    const quint8 comp = tr.componente();
    try {
        const Currency taxa = numero(t.valor("valorTotalEntrega")), pago = numero(t.valor("valorTotalPago")),
                       produtos = numero(t.valor("valorTotalProdutos"));
        // Change is what remains of the payment after products and fee: products 40,00, fee 5,00
        // and paid 50,00 give 5,00.
        const Currency troco = produtos < pago ? pago - produtos - taxa : Currency();
        const bool taxaComoItem = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTIPOTXENTREGA")) == QLatin1String("P");
        // The fee is either sold as an item or kept apart. With products of 40,00 and a fee of
        // 5,00, the first way gives a gross value of 45,00 and the second 40,00, while the sale's
        // total is 45,00 in both. The items, the fee column and this gross value all follow the
        // same flag, so they must change together.
        const Currency bruto = taxaComoItem ? produtos + taxa : produtos;
        int tipoDoc = 0;
        const QString documento = formatarCPFCNPJ(p.valor("cpfcnpjCupom").trimmed(), tipoDoc);
        const int venda = MDVenda->NovoVEN_CONTROLE();
        if (venda <= 0)
            falhar(QStringLiteral("Não foi possível numerar a venda."));
        // The key shared by all the rows of this sale. Each statement below copies it and adds its
        // own values, so header, delivery, items, notes, payments and cheques cannot end up under
        // different keys.
        const SqlParams chave{{"L", loja()}, {"D", MDIdentity->dCAI_DATA}, {"V", venda}};
        SqlParams pv = chave;
        pv.insert(pv.end(), {{"PDV", MDIdentity->iPDV_CODIGO},
                             {"ABE", MDIdentity->iCAI_ABERTURA},
                             {"TVS", MDIdentity->gi_CodiVendSiteDeli},
                             {"DOI", documento.isEmpty() ? SqlValue() : SqlValue(tipoDoc)},
                             {"DOC", documento.isEmpty() ? SqlValue() : SqlValue(documento)},
                             {"H", QDateTime::currentDateTime()},
                             {"BRUTO", bruto},
                             {"TOTAL", produtos + taxa},
                             {"PAGO", pago},
                             {"TROCO", troco},
                             {"SIT", situacaoImportada(p.valor("tipoPedido"))}});
        // The header goes in before the rows that depend on it. The statements that write the sale
        // pass `comp`, the transaction opened above, so that a failure further down cancels all of
        // them together.
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, VEN_TIPOVENDASITE, "
                                "VEN_SITUACAO, VEN_CF, VEN_COO, DOI_CODIGO, DOC_DOCUMENTO, VEN_HRINICIOVENDA, VEN_VLRBRUTO, VEN_VLRTOTAL, VEN_VLRDESCTO, "
                                "VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, VEN_DIFERENCA, VEN_VLRCVALE) VALUES (:L, :D, :V, :PDV, :ABE, 2, :TVS, :SIT, 'N', '0', "
                                ":DOI, :DOC, :H, :BRUTO, :TOTAL, 0, :PAGO, :TROCO, 0, 0, 0)"),
                 pv, 0, comp);

        const int codTaxa = obterTaxa(taxa);
        const int cidade = obterCidade(e.valor("cidade"), e.valor("uf"));
        const int cliente = obterCliente(c.valor("nomeCliente"), c.valor("telefone"));
        int tipoDocCli = 0;
        const QString docCli = formatarCPFCNPJ(c.valor("cpfCnpj").trimmed(), tipoDocCli);
        const int codDocCli = docCli.isEmpty() ? 0 : MDVenda->ConsultarDocumentoCliente(tipoDocCli, docCli);
        QString cep = e.valor("cep").trimmed().left(8);
        if (cep.size() == 8)
            cep = cep.left(5) + QLatin1Char('-') + cep.mid(5);
        // The customer record takes the address of this order, for a customer found as well as for
        // one just added. Fields the order leaves empty become NULL, so what was there from an
        // earlier order does not survive and mix with the new address.
        registrar(QStringLiteral("UPDATE CADCLIENTE SET DOC_CODIGO = :DOC, CLI_NUMQUADRANTE = :NQ, CLI_LETRAQUADRANTE = :LQ, CLI_TIPOCOMPL = :TC, "
                                 "CLI_NOMEEDIFICIO = :NE, CLI_NOMEESTABELEC = :NES, CLI_PORTARIA = :POR, CLI_SEGMENTO = :SEG, CLI_CONJUNTO = :CON, "
                                 "CLI_ANDAR = :AND, CLI_BLOCO = :BLO, CLI_DEPTO = :DEP, CLI_FUNCIONARIO = :FUN, CLI_QUADRADIREITA = :QD, "
                                 "CLI_QUADRAESQUERDA = :QE, CLI_REFERENCIA = :REF, CLI_COMPL = :COMPL, CLI_ENDNUM = :NUM, CID_CODIGO = :CID, "
                                 "CLI_DTULTPED = :ULT, TXE_CODIGO = :TXE, CLI_BAIRRO = :BAI, CLI_ENDERECO = :END, CLI_CEP = :CEP WHERE LOJ_CODIGO = :L "
                                 "AND CLI_CODIGO = :C"),
                  {{"DOC", codDocCli > 0 ? SqlValue(codDocCli) : SqlValue()},
                   {"NQ", campo(e.valor("numeroQuadrante"), 5)},
                   {"LQ", campo(e.valor("letraQuadrante"), 5)},
                   {"TC", campo(e.valor("tipoComplemento"), 50)},
                   {"NE", campo(e.valor("nomeEdificio"), 60)},
                   {"NES", campo(e.valor("nomeEstabelecimento"), 60)},
                   {"POR", campo(e.valor("numeroPortaria"), 10)},
                   {"SEG", campo(e.valor("segmento"), 20)},
                   {"CON", campo(e.valor("conjunto"), 60)},
                   {"AND", campo(e.valor("andar"), 4)},
                   {"BLO", campo(e.valor("bloco"), 20)},
                   {"DEP", campo(e.valor("setorDepartamentoQuarto"), 60)},
                   {"FUN", campo(e.valor("funcionario"), 1)},
                   {"QD", campo(e.valor("quadraDireita"), 10)},
                   {"QE", campo(e.valor("quadraEsquerda"), 10)},
                   {"REF", campo(e.valor("pontoReferencia"), 40)},
                   {"COMPL", campo(e.valor("complemento"), 20)},
                   {"NUM", e.valor("numero").trimmed().toInt()},
                   {"CID", cidade > 0 ? SqlValue(cidade) : SqlValue()},
                   {"ULT", MDIdentity->dCAI_DATA},
                   {"TXE", codTaxa},
                   {"BAI", campo(e.valor("bairro"), 20)},
                   {"END", campo(e.valor("endereco"), 40)},
                   {"CEP", campo(cep, 9)},
                   {"L", loja()},
                   {"C", cliente}});

        const int numPedido = TmdDelivery::criar().ReservarNumeroPedido(loja());
        // Without a number the delivery row cannot be written. The exception cancels the
        // transaction, so the sale header inserted above goes as well.
        if (numPedido <= 0)
            falhar(QStringLiteral("Não foi possível reservar o número do pedido."));
        const int origem = obterOrigem(p.valor("origem"));
        const bool agendado = p.valor("tipoPedido") == QLatin1String("A");
        const QDate dg = data(p.valor("dataGeracao"));
        SqlParams pd = chave;
        // Two numbers of the call centre are kept: idPedido in VDE_PREPEDIDO, which is what
        // BuscarPedido and the duplicate check search for, and numeroPedido in
        // VDE_PREPEDIDOIMPRESSAO, which is what the list shows. The opening time joins the cash
        // date to the current time, while the opening date is the calendar's, so the two can
        // differ when the cash day runs past midnight. The fee is stored as 0 when it is sold as
        // an item, or it would be counted twice.
        pd.insert(pd.end(), {{"N", numPedido},
                             {"CLI", cliente},
                             {"HA", QDateTime(MDIdentity->dCAI_DATA, QTime::currentTime())},
                             {"DA", QDate::currentDate()},
                             {"PRE", p.valor("idPedido").trimmed()},
                             {"PDATA", dg.isValid() ? SqlValue(dg.toString(QStringLiteral("dd/MM/yyyy"))) : SqlValue()},
                             {"PHORA", campo(p.valor("horaGeracao").left(8), 8)},
                             {"IMPR", p.valor("numeroPedido").trimmed()},
                             {"OCC", origem > 0 ? SqlValue(origem) : SqlValue()},
                             {"OBS", campo(p.valor("observacao"), 255)},
                             {"DAG", agendado ? SqlValue(data(p.valor("dataAgendamento"))) : SqlValue()},
                             {"HAG", agendado ? SqlValue(QDateTime(data(p.valor("dataAgendamento")), hora(p.valor("horaAgendamento"))))
                                              : SqlValue()},
                             {"VEI", t.valor("numeroVeiculosAdicionais").trimmed().isEmpty()
                                         ? SqlValue()
                                         : SqlValue(t.valor("numeroVeiculosAdicionais").trimmed().toInt())},
                             {"TXE", taxaComoItem && taxa > Currency() ? Currency() : taxa}});
        executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, VDE_HRABERTURA, VDE_DTABERTURA, "
                                "VDE_TXENTRALTERADA, VDE_PREPEDIDO, VDE_PPREPEDIDODATA, VDE_PREPEDIDOHORA, VDE_PREPEDIDOIMPRESSAO, OCC_CODIGO, "
                                "VDE_OBSGERAL, VDE_DATAAGENDAMENTO, VDE_HORAAGENDAMENTO, VDE_NUMVEICULOADIC, VDE_VLRTXENTR, VDE_CALLRESPONDIDO) VALUES "
                                "(:L, :D, :V, :N, :CLI, :HA, :DA, 'N', :PRE, :PDATA, :PHORA, :IMPR, :OCC, :OBS, :DAG, :HAG, :VEI, :TXE, 'N')"),
                 pd, 0, comp);

        const bool trpPdv = MDSettings->LerConfiguracao(QStringLiteral("CFG_TRPPDV")).trimmed().toUpper() == QLatin1String("S");
        int item = 0;
        auto venderProduto = [&](int produto, Currency unit, Currency qtde) {
            DataSetPtr dp = consultar(QStringLiteral("SELECT P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_IMPRDEPTODESMEMBRARVO, R.PRO_ALIQUOTA, R.DPI_CODIGO, R.TRP_CODIGO FROM CADPRODUTO P "
                                                     "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE "
                                                     "P.LOJ_CODIGO = :L AND P.PRO_CODIGO = :P"),
                                      {{"L", loja()}, {"P", produto}});
            // The product was checked in ValidarRegistro_20, but the row is read again here
            // because its description, unit, rate and department are copied to the item. If it is
            // gone by now, the whole import is cancelled.
            if (dp->IsEmpty())
                falhar(QStringLiteral("Falha na gravação do produto %1").arg(produto));
            const QString descricao = dp->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
            const SqlValue trp = trpPdv ? SqlValue(MDVenda->BuscarTRPProduto(produto, 1)) : dp->FieldByName(QStringLiteral("TRP_CODIGO"));
            SqlParams pi = chave;
            pi.insert(pi.end(), {{"N", ++item},
                                 {"PDV", MDIdentity->iPDV_CODIGO},
                                 {"ABE", MDIdentity->iCAI_ABERTURA},
                                 {"P", produto},
                                 {"DESCR", descricao},
                                 {"UN", dp->FieldByName(QStringLiteral("PRO_UNIDADE")).asString()},
                                 {"ALI", dp->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asString().replace(QLatin1Char(','), QLatin1Char('.'))},
                                 {"DPI", dp->FieldByName(QStringLiteral("DPI_CODIGO"))},
                                 {"TRP", trp},
                                 {"Q", qtde},
                                 {"U", unit},
                                 {"SUB", unit * qtde},
                                 {"H", QDateTime::currentDateTime()},
                                 {"TVS", MDIdentity->gi_CodiVendSiteDeli},
                                 {"DESMVO", dp->FieldByName(QStringLiteral("PRO_IMPRDEPTODESMEMBRARVO"))}});
            executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, CAI_ABERTURA, PRO_CODIGO, "
                                    "PRO_DESCRICAO, PRO_UNIDADE, PNI_NIVEL, VIT_ALIQUOTA, DPI_CODIGO, VIT_TRP, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_HORA, "
                                    "VIT_CANCELADO, VIT_CANCITEM, VIT_TIPOVENDASITE, VIT_CF, VIT_IMPR, PRO_IMPRDEPTODESMEMBRARVO) VALUES (:L, :D, :V, :N, :PDV, "
                                    ":ABE, :P, :DESCR, :UN, 1, :ALI, :DPI, :TRP, :Q, :U, :SUB, :H, 'N', 'N', :TVS, 'N', 'N', :DESMVO)"),
                     pi, 0, comp);
            return item;
        };
        for (const auto &i : tItens) {
            const int n = venderProduto(i.valor("codigoProduto").trimmed().toInt(), numero(i.valor("valorUnitario")),
                                        Currency(i.valor("quantidade").trimmed().toInt()));
            const auto complementos = i.listas.value(QStringLiteral("complementoItemVendido"));
            for (const auto &cpl : complementos) {
                const QString texto = cpl.valor("nomePreparoAgregado");
                if (texto.trimmed().isEmpty())
                    continue;
                const int obs = obterObservacao(texto);
                SqlParams po = chave;
                po.insert(po.end(), {{"N", n}, {"O", obs}, {"T", texto.left(40)}});
                // The same note can come twice on one item. Matching on the key rewrites the first
                // row, where a plain insert would repeat the key.
                executar(QStringLiteral("UPDATE OR INSERT INTO VENDAITEMOBS (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
                                        "VALUES (:L, :D, :V, :N, :O, :T) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, OBS_CODIGO)"),
                         po, 0, comp);
            }
        }
        // The fee is sold as one unit of the product configured for it, after the order's items,
        // so these keep the line numbers 1, 2, 3 of the file's order.
        if (taxaComoItem && taxa > Currency())
            venderProduto(int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA"))), taxa, Currency(1));

        int numFina = 0;
        for (const auto &f : tFormaPagto) {
            const QString codigo = f.valor("codBandeira").trimmed().isEmpty() ? f.valor("formaPagamento") : f.valor("codBandeira");
            SqlParams pf = chave;
            pf.insert(pf.end(), {{"N", ++numFina}, {"F", buscarFinalizador(codigo)}, {"VAL", numero(f.valor("valor"))}});
            executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (:L, :D, :V, "
                                    ":N, :F, :VAL)"),
                     pf, 0, comp);
            const QDate dc = dataCheque(f);
            // Cheque data is stored when the date is valid or one of these fields is filled in; a
            // cash or card payment without them gets no cheque row. The cheque row repeats
            // numFina, which ties it to its payment.
            bool temCheque = dc.isValid();
            for (const char *n : {"comp", "agencia", "numeroConta", "numeroCheque", "NomeRazaoSocialEmissor", "cpfCnpj", "cidade"})
                temCheque = temCheque || !f.valor(n).trimmed().isEmpty();
            if (!temCheque)
                continue;
            // The check digit is appended to the number, and the conversion further down drops
            // leading zeros: "000123" with "4" makes "0001234", stored as 1234.
            const QString numeroCheque = f.valor("numeroCheque").trimmed() + f.valor("c3").trimmed();
            const int cidCheque = obterCidade(f.valor("cidade"), {});
            SqlParams pc = chave;
            pc.insert(pc.end(), {{"N", numFina},
                                 {"COMP", campo(f.valor("comp"), 10)},
                                 {"AG", campo(f.valor("agencia"), 10)},
                                 {"AGDV", campo(f.valor("c1"), 2)},
                                 {"CONTA", campo(f.valor("numeroConta"), 20)},
                                 {"CDV", campo(f.valor("c2"), 2)},
                                 {"NUM", numeroCheque.isEmpty() ? SqlValue() : SqlValue(QString::number(numeroCheque.toLongLong()))},
                                 {"COR", campo(f.valor("NomeRazaoSocialEmissor"), 60)},
                                 {"CPF", campo(f.valor("cpfCnpj"), 18)},
                                 {"DT", dc.isValid() ? SqlValue(dc) : SqlValue()},
                                 {"CID", cidCheque > 0 ? SqlValue(QString::number(cidCheque)) : SqlValue()}});
            executar(QStringLiteral("INSERT INTO VENDAFINALCHEQUE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, BCO_CODIGO, CHQ_COMP, CHQ_AGENCIA, "
                                    "CHQ_AGENCIADV, CHQ_CONTA, CHQ_CONTADV, CHQ_NUMERO, CHQ_CORRENTISTA, CHQ_CPFCNPJ, CHQ_DATA, CHQ_CIDADE) VALUES (:L, :D, "
                                    ":V, :N, '1', :COMP, :AG, :AGDV, :CONTA, :CDV, :NUM, :COR, :CPF, :DT, :CID)"),
                     pc, 0, comp);
        }
        // A second look at the same order (another terminal, a file left after a crash) finds it
        // stored: the check runs again inside the transaction that stores it.
        DataSetPtr dup = consultar(QStringLiteral("SELECT COUNT(*) AS N FROM VENDADELIVERY VD JOIN VENDA V ON V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = "
                                                  "VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE VD.LOJ_CODIGO = :L AND VD.VDE_PREPEDIDO = :P AND "
                                                  "VD.CAI_DATA BETWEEN :D0 AND :D1 AND COALESCE(V.VEN_SITUACAO, '') <> 'C'"),
                                   {{"L", loja()},
                                    {"P", p.valor("idPedido").trimmed()},
                                    {"D0", MDIdentity->dCAI_DATA.addDays(-2)},
                                    {"D1", MDIdentity->dCAI_DATA}},
                                   comp);
        // The row inserted above is counted too, so 1 means this import alone. With 2, another
        // sale holds the same order, and the exception cancels this one. The check comes after the
        // insert for that reason: the count has to include both.
        if (dup->FieldByName(QStringLiteral("N")).asInteger() != 1)
            falhar(QStringLiteral("Pedido (%1) já importado anteriormente.").arg(p.valor("numeroPedido")));
        tr.confirmar();
        VEN_CONTROLE = venda;
        return true;
    } catch (const std::exception &ex) {
        // Cancelled before the refusal is recorded, so nothing of the sale remains when the call
        // centre is told that the order was not taken. The refusal also moves the file to NPROC,
        // so the next poll does not see it.
        tr.cancelar();
        recusar(4, numeroPedidoCarregado(), QString::fromUtf8(ex.what()), QStringLiteral("PROBLEMA NA IMPORTACAO DO PEDIDO"));
        return false;
    }
}

void GerenciadorCallCenter::AlterarCallStatusPedido(const QDate &CAI_DATA, int VEN_CONTROLE, const QString &texto, int tipo)
{
    // Stores on the order how it stands with the call centre: 1 gives I (imported), 2 gives A
    // (scheduled), any other type gives R with the text passed, or a standard one when it is
    // empty. CarregarLista combines this letter with the sale's situation, and a status still NULL
    // tells VerificarPedidos that the printing step was not completed.
    QString motivo, status;
    switch (tipo) {
    case 1:
        motivo = QStringLiteral("PEDIDO IMPORTADO COM SUCESSO"), status = QStringLiteral("I");
        break;
    case 2:
        motivo = QStringLiteral("PEDIDO AGENDADO"), status = QStringLiteral("A");
        break;
    default:
        motivo = texto.isEmpty() ? QStringLiteral("Cancelamento do Cupom Fiscal") : texto, status = QStringLiteral("R");
    }
    QString cc;
    const int cop = ObterMotivo(motivo, cc, true, false);
    executar(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CALLSTATUS = :S, COP_CODIGO = :C WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
             {{"S", status}, {"C", cop}, {"L", loja()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}}, 3, TMDDatabase::ibtAuxiliar);
}

void GerenciadorCallCenter::CancelarPedido(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    // The sale and its items change in one transaction, confirmed after both updates, so a
    // cancelled sale is not left with live items. With situation 'C' the sale is also invisible to
    // BuscarPedido, which makes a later import of the same order possible.
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
    const SqlParams chave{{"L", loja()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}};
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), chave, 0, tr.componente());
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), chave, 0,
             tr.componente());
    tr.confirmar();
}

void GerenciadorCallCenter::ImpressaoCupomFiscal(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    // The coupon is printed now when delivery sales are fiscal and the setting for the moment of
    // printing is "V". With "E" it waits for the dispatch, and the sale was already stored as open
    // by situacaoImportada. The steps after this block run in either case.
    const bool fiscal = Untmd::gb_VendDeliFisc
                        && MDSettings->LerConfiguracao(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY")).trimmed().toUpper() == QLatin1String("V");
    // The sale model holds this sale alone while its coupon is printed, and is closed again
    // whatever happens.
    struct FecharVendaAoSair
    {
        ~FecharVendaAoSair() { MDVenda->FecharVenda(); }
    } fecharVenda;
    if (fiscal) {
        TmdDelivery &d = TmdDelivery::criar();
        // A sale the model may still hold is closed before this one is opened in it, so items and
        // payments of two sales do not mix.
        MDVenda->FecharVenda();
        d.InicializarVenda(QStringLiteral("D"));
        bool impresso = d.AbrirVendaDelivery(CAI_DATA, VEN_CONTROLE);
        if (impresso) {
            // The coupon's payments are the sale's: without them the printer is asked to close a
            // coupon nobody paid and refuses it.
            d.PopularCdsFina();
            impresso = d.ImprimirCupomFiscalDelivery(0, false, true, true);
        }
        if (!impresso) {
            // The order is marked and cancelled in the database before the printer is addressed,
            // so a printer that hangs or fails cannot leave a live sale whose coupon was not
            // printed. The exception at the end of this branch tells the caller to refuse the
            // order.
            AlterarCallStatusPedido(CAI_DATA, VEN_CONTROLE, QStringLiteral("Cancelamento do Cupom Fiscal"), 3);
            CancelarPedido(CAI_DATA, VEN_CONTROLE);
            if (Untecf::VerificaECFLigado(MDIdentity->iECF)) {
                if (Untecf::CupomFiscalAberto(MDIdentity->iECF))
                    (void)Untecf::CancelarCupom(MDIdentity->iECF, true, QStringLiteral("0"), false, false); // the coupon left open
            } else {
                // A printer that no longer answers may have taken the coupon: the terminal's grand
                // total is read again from it when it comes back.
                (void)Untecf::PDVAtualizarGT(QStringLiteral("S")); // logged there
            }
            falhar(QStringLiteral("Problemas na Impressão do Cupom Fiscal."));
        }
    }
    // The coupon, when there is one, opened the sale ("A"). An order without one (a terminal whose
    // delivery sales are not fiscal) is opened here: a delivery sale left "T" is one still being
    // entered, which no dispatch or settling list shows and the start-up recovery voids.
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V AND VEN_SITUACAO = 'T'"),
             {{"L", loja()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}}, 3, TMDDatabase::ibtAuxiliar);
    // Written after the coupon succeeded. If the program stops before this point, the status is
    // still NULL and the next poll runs the printing step again before it answers.
    AlterarCallStatusPedido(CAI_DATA, VEN_CONTROLE, {}, 1);
    // The conference with the customer's data, on a store whose delivery sales are fiscal.
    if (Untmd::gb_VendDeliFisc && MDSettings->LerConfiguracao(QStringLiteral("CFG_DELIMPCUPDADOSCLI")).trimmed().toUpper() == QLatin1String("S")) {
        const Producao::OpcoesConferencia o{
            .RelGerencial = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELIMPCONFRELGERENCIAL")).trimmed().toUpper() == QLatin1String("S"),
            .PrePedido = true,
            .Completo = true};
        // From here on the order is accepted. A conference or a production slip that does not
        // print is logged and raises nothing, since an exception would make the caller refuse an
        // order already sold.
        if (Producao::ImprimirConferenciaJournal(ModuloAtual(), CAI_DATA, VEN_CONTROLE, QString(), o) == Producao::DesfechoConferencia::Falhou)
            MDLogs->GravarLogPDVTXT(QStringLiteral("CallCenter"), QStringLiteral("Venda %1: conferência com os dados do cliente não impressa.").arg(VEN_CONTROLE));
    }
    const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(ModuloAtual(), CAI_DATA, VEN_CONTROLE, true);
    if (!r)
        MDLogs->GravarLogPDVTXT(QStringLiteral("CallCenter"), QStringLiteral("Venda %1: produção não enviada: %2").arg(VEN_CONTROLE).arg(r.erro));
}

// ---- Answers.

PedidoCallCenter::Retorno GerenciadorCallCenter::MontarRetorno(int status, qint64 numeroPedido, const QString &motivo) const
{
    // Fills in the answer, with `motivo` meaning something different by status: for 5 and 7 it is
    // the courier's name, for 6 and 4 the reason. Status 6 also carries the logged user's name in
    // the courier field. Status 3, the successful import, needs neither. The time is the database
    // server's, so terminals with different clocks give consistent answers.
    PedidoCallCenter::Retorno r;
    r.agora = MDDatabase->DataHoraServidor();
    r.codigoEmpresa = MDIdentity->sLOJ_EMPCALLCODIGO;
    r.codigoLoja = MDIdentity->iLOJ_CALLCODIGO;
    r.numeroPedido = numeroPedido;
    r.status = status;
    if (status == 5 || status == 7)
        r.nomeMotoboy = motivo;
    else if (status == 6)
        r.nomeMotoboy = MDIdentity->sUSU_NOME, r.statusMotivo = motivo;
    else if (status == 4)
        r.statusMotivo = motivo;
    return r;
}

void GerenciadorCallCenter::GerarArquivoRetorno(int status, qint64 numeroPedido, const QString &motivo, const QString &textoRejeicao)
{
    // With no usable answer folder the operator has been told by ValidarPaths and the method
    // returns without an exception; neither the file nor the rejection row is written.
    if (!ValidarPaths())
        return;
    try {
        const PedidoCallCenter::Retorno r = MontarRetorno(status, numeroPedido, motivo);
        // A refusal is also stored locally, and before the file is written, so the operator's list
        // shows it even if the answer cannot be delivered. When the file failed to load, the id
        // and the value come from empty records and are stored as 0.
        if (status == 4) {
            const auto &t = um(tTotalizador);
            GravarRejeicao(4, textoRejeicao, numeroPedido, um(tPedido).valor("idPedido").trimmed().toLongLong(), numero(t.valor("valorTotalPedido")));
        }
        QString erro;
        if (!gravarArquivoAtomico(DIR_RETORNO_PEDIDOS + PedidoCallCenter::NomeRetorno(r), PedidoCallCenter::MontarRetorno(r), erro))
            falhar(erro);
    } catch (const std::exception &e) {
        falhar(QStringLiteral("Falha na geração do arquivo de retorno: ") + QString::fromUtf8(e.what()));
    }
}

void GerenciadorCallCenter::EntregarRetornoImportado(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    // Without the folder there is no answer to write, but the method returns normally and
    // GerarRetornoAposImportar goes on to its next steps.
    if (!ValidarPaths())
        return;
    const SqlParams chave{{"L", loja()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}};
    try {
        // An answer begun before a fall: its file was reserved before its name was stored, so a
        // name stored with neither file nor reservation left means the call centre took it.
        const DataSetPtr marca = consultar(QStringLiteral("SELECT VDE_CALLRETORNO FROM VENDADELIVERY WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                                          "AND VEN_CONTROLE = :V"),
                                           chave);
        const QString iniciado = marca->IsEmpty() ? QString() : marca->FieldByName(QStringLiteral("VDE_CALLRETORNO")).asString().trimmed();
        const PedidoCallCenter::Retorno r = MontarRetorno(3, numeroPedidoCarregado(), {});
        QString nome = iniciado;
        if (!iniciado.isEmpty()) {
            const QString reserva = ArquivoAtomico::nomeTemporario(DIR_RETORNO_PEDIDOS + iniciado);
            // Three states are told apart once a name is stored. The file exists: delivered and
            // not collected yet. Neither file nor reservation exists: delivered and collected. The
            // reservation alone exists: the writing was cut short, and the answer is written again
            // under the same name. The first two return, so the call centre does not get a second
            // answer.
            if (QFile::exists(DIR_RETORNO_PEDIDOS + iniciado) || !QFile::exists(reserva)) {
                MDLogs->GravarLogPDVTXT(QStringLiteral("CallCenter"),
                                        QStringLiteral("Venda %1: retorno %2 já entregue.").arg(VEN_CONTROLE).arg(iniciado));
                return;
            }
            (void)QFile::remove(reserva); // cut off while it was written: written again whole
        } else {
            // A reservation of an answer whose name never reached the database goes: that answer
            // was never delivered, and the one below replaces it.
            const QString numeroPedido = QString::number(r.numeroPedido);
            const QDir pasta(DIR_RETORNO_PEDIDOS);
            for (const QString &orfa : pasta.entryList({QStringLiteral("*") + numeroPedido + QStringLiteral(".003.tmp")}, QDir::Files))
                if (PedidoCallCenter::NumeroDoNome(orfa.chopped(4)) == r.numeroPedido)
                    (void)QFile::remove(pasta.filePath(orfa));
            nome = PedidoCallCenter::NomeRetorno(r);
        }
        ArquivoAtomico arquivo(DIR_RETORNO_PEDIDOS + nome);
        QString erro;
        // The order of the three steps is what makes a restart work: reserve the file, store its
        // name, then write and confirm. If the name were stored first, a stop before the
        // reservation would look exactly like an answer already collected, and the call centre
        // would get none.
        if (!arquivo.abrir(erro, true))
            falhar(erro);
        if (iniciado.isEmpty()) {
            executar(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CALLRETORNO = :N WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                     {{"N", nome}, {"L", loja()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}}, 3, TMDDatabase::ibtAuxiliar);
            PontoQueda::Marcar("callcenter.retorno.reservado");
        }
        if (!arquivo.escrever(PedidoCallCenter::MontarRetorno(r), erro) || !arquivo.confirmar(erro))
            falhar(erro);
    } catch (const std::exception &e) {
        falhar(QStringLiteral("Falha na geração do arquivo de retorno: ") + QString::fromUtf8(e.what()));
    }
}

void GerenciadorCallCenter::GravarRejeicao(int status, const QString &texto, qint64 numeroPedido, qint64 id, Currency valor)
{
    // Logged before the database is touched, so the refusal leaves a trace even when the
    // statements below fail.
    MDLogs->GravarLogPDVTXT(QStringLiteral("CALL_ZUZAZUR_REJ"), QStringLiteral("PEDIDO = %1 >> ").arg(id) + texto);
    QString cc;
    const int cop = ObterMotivo(texto, cc, true, false);
    // Stored with CPR_IMPORTADO = 'N', which keeps the refusal on the list. When the same id is
    // imported later, GerarRetornoAposImportar turns it into 'S' and the line disappears. An order
    // refused twice has two rows, each with its own control number.
    registrar(QStringLiteral("INSERT INTO CALLPEDIDOSREJEITADOS (LOJ_CODIGO, CAI_DATA, CPR_CONTROLE, CRP_CODIGO, COP_CODIGO, CPR_PREPEDIDO, CPR_IMPORTADO, "
                             "CPR_HORA, CPR_VALOR, CPR_PREPEDIDOIMPRESSAO) VALUES (:L, :D, :C, :S, :M, :P, 'N', :H, :V, :I)"),
              {{"L", loja()},
               {"D", MDIdentity->dCAI_DATA},
               {"C", contador("CPR_CONTROLE")},
               {"S", status},
               {"M", cop},
               {"P", QString::number(id)},
               {"H", QDateTime(MDIdentity->dCAI_DATA, MDDatabase->HoraServidor())},
               {"V", valor},
               {"I", QString::number(numeroPedido)}});
}

void GerenciadorCallCenter::GerarRetornoAposImportar(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    // Answer, then move, then mark as answered. If the program stops after the answer, the order
    // file is still there with 'N' on the sale, and the next poll comes back here, sees the answer
    // was delivered and completes the rest. Marking first would make that poll take the order for
    // a repeated one and refuse it.
    EntregarRetornoImportado(CAI_DATA, VEN_CONTROLE);
    PontoQueda::Marcar("callcenter.retorno.entregue");
    MoverArquivoPedido(true, sArquivo);
    PontoQueda::Marcar("callcenter.retorno.arquivado");
    executar(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CALLRESPONDIDO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
             {{"L", loja()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}}, 3, TMDDatabase::ibtAuxiliar);
    (void)MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CALLPEDIDOSREJEITADOS SET CPR_IMPORTADO = 'S' WHERE LOJ_CODIGO = :L AND CPR_PREPEDIDO = :P"), 3,
                                  TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"P", um(tPedido).valor("idPedido").trimmed()}});
}

void GerenciadorCallCenter::MoverArquivoPedido(bool importado, const QString &arquivo)
{
    if (DIR_RETORNO_PEDIDOS.isEmpty() || DIR_PEDIDO_NOVOS.isEmpty() || arquivo.isEmpty())
        return; // without the folders the file stays where it is
    // The destination lies under the answer folder, not under the folder of new orders. A file
    // already there under the same name is deleted first, because QFile::rename and QFile::copy do
    // not overwrite.
    const QString destino = DIR_RETORNO_PEDIDOS + (importado ? QStringLiteral("PROC/") : QStringLiteral("NPROC/")) + arquivo;
    QDir().mkpath(QFileInfo(destino).absolutePath());
    (void)TCallCenter::ExcluirArquivo(destino);
    // A rename that failed with the source gone means the file has already been taken from the
    // folder, so there is nothing left to copy. If the copy fails as well, it is logged and the
    // file stays among the new orders.
    if (!QFile::rename(DIR_PEDIDO_NOVOS + arquivo, destino) && QFile::exists(DIR_PEDIDO_NOVOS + arquivo)) {
        // Another file system: a copy, then the original goes.
        if (!QFile::copy(DIR_PEDIDO_NOVOS + arquivo, destino) || !QFile::remove(DIR_PEDIDO_NOVOS + arquivo))
            MDLogs->GravarLogPDVTXT(QStringLiteral("CallCenter"), QStringLiteral("Falha ao mover o pedido %1 para %2").arg(arquivo, destino));
    }
}

namespace {

// The order's call-centre id and its courier's name.
bool pedidoEEntregador(const QDate &CAI_DATA, int VEN_CONTROLE, qint64 &id, QString &entregador)
{
    DataSetPtr ds = consultar(QStringLiteral("SELECT VD.VDE_PREPEDIDO, F.FUN_NOME FROM VENDADELIVERY VD LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = "
                                             "VD.LOJ_CODIGO AND F.FUN_CODIGO = VD.ENT_CODIGO WHERE VD.LOJ_CODIGO = :L AND VD.CAI_DATA = :D AND "
                                             "VD.VEN_CONTROLE = :V"),
                              {{"L", loja()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}});
    // When the sale is not a delivery, the outputs keep the caller's values, which the callers set
    // to 0 and empty. A delivery with no courier yet gives an empty name through the outer join,
    // and one that did not come from the call centre has no numeric id and gives 0.
    if (ds->IsEmpty())
        return false;
    id = ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed().toLongLong();
    entregador = ds->FieldByName(QStringLiteral("FUN_NOME")).asString();
    return true;
}

} // namespace

void GerenciadorCallCenter::ExpedirPedido(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    qint64 id = 0;
    QString entregador;
    // Called for any delivery that is dispatched, so those without a call-centre id leave here
    // with no answer written.
    if (!pedidoEEntregador(CAI_DATA, VEN_CONTROLE, id, entregador) || id <= 0)
        return;
    GerenciadorCallCenter g;
    g.GerarArquivoRetorno(7, id, entregador, {});
}

void GerenciadorCallCenter::FecharPedido(int status, const QString &codigoMotivo, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    // Only delivered (5) and cancelled (6) close an order; another status is ignored. For 5 the
    // answer carries the courier's name and needs an id, for 6 it carries the reason code.
    if (status != 5 && status != 6)
        return;
    qint64 id = 0;
    QString entregador;
    (void)pedidoEEntregador(CAI_DATA, VEN_CONTROLE, id, entregador);
    GerenciadorCallCenter g;
    if (status == 5 && id > 0)
        g.GerarArquivoRetorno(5, id, entregador, {});
    else if (status == 6)
        g.GerarArquivoRetorno(6, id, codigoMotivo, QStringLiteral("PEDIDO CANCELADO"));
}

void GerenciadorCallCenter::ImportarMotivos()
{
    // The folder is optional: without it the reasons already stored stay as they are.
    if (DIR_MOTIVOS.isEmpty() || !QDir(DIR_MOTIVOS).exists())
        return;
    QDir().mkpath(DIR_MOTIVOS + QStringLiteral("PROC"));
    const QStringList arquivos = QDir(DIR_MOTIVOS).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    if (arquivos.isEmpty())
        return;
    // The reasons that came from files are switched off first and the files then switch back on
    // those they list as active, so a reason missing from a new list stops being offered without
    // being deleted. If this update fails, no file is read or moved, and the next look starts
    // again.
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CALLOBSERVACAOSTATUSPEDIDO SET COP_ATIVO = 'N' WHERE LOJ_CODIGO = :L AND COALESCE(COP_IMPORTADO, "
                                               "'N') = 'S' AND COP_DESCRICAO <> 'ENTREGUE'"),
                                3, TMDDatabase::ibtAuxiliar, {{"L", loja()}})
        != TMDDatabase::rsOk)
        return;
    for (const QString &a : arquivos) {
        try {
            if (!ArquivoCompleto(DIR_MOTIVOS + a))
                continue; // still being written: the next look takes it
            PedidoCallCenter::Mapa m;
            QString erro;
            QFile f(DIR_MOTIVOS + a);
            PedidoCallCenter::Tabela motivos;
            if (!PedidoCallCenter::CarregarMapa(sMapper + PedidoCallCenter::kMapaMotivos, m, erro))
                falhar(erro);
            if (f.size() > PedidoCallCenter::kTamanhoMaximo || !f.open(QIODevice::ReadOnly))
                falhar(QStringLiteral("o arquivo não pôde ser lido"));
            const QByteArray dados = f.read(PedidoCallCenter::kTamanhoMaximo + 1);
            if (dados.size() > PedidoCallCenter::kTamanhoMaximo)
                falhar(QStringLiteral("o arquivo não pôde ser lido"));
            if (!PedidoCallCenter::LerTabela(dados, m, motivos, erro))
                falhar(erro);
            f.close();
            for (const auto &r : motivos) {
                // An empty code keeps the one already stored, as ObterMotivo fills it in from the
                // row. A reason is active only with "S", in either case; an empty field makes it
                // inactive.
                QString cc = r.valor("codigoMotivo").trimmed();
                (void)ObterMotivo(r.valor("descricao").trimmed(), cc, r.valor("ativo").trimmed().toUpper() == QLatin1String("S"), true);
            }
        } catch (const std::exception &e) {
            MDLogs->GravarLogPDVTXT(QStringLiteral("MOTIVOS_ZUZAZUR"), QString::fromUtf8(e.what()));
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Problemas na importação dos motivos(") + a + QStringLiteral("): ") + QString::fromUtf8(e.what()));
        }
        // Reached after a failure too: a file that could not be read goes to PROC as well, and its
        // message is not repeated at each look. Only a file still being written skips this move.
        const QString destino = DIR_MOTIVOS + QStringLiteral("PROC/") + a;
        (void)TCallCenter::ExcluirArquivo(destino);
        (void)QFile::rename(DIR_MOTIVOS + a, destino);
    }
}

// ---- The poll.

bool GerenciadorCallCenter::ArquivoCompleto(const QString &caminho)
{
    // Decides whether the writer has finished with a file. It must have content, be untouched for
    // at least 2 seconds, and show the same size and time after a pause of 50 ms. A modification
    // time ahead of this computer's clock gives a negative age, which is below 2000, so the file
    // waits until the clock passes it.
    QFileInfo a(caminho);
    if (!a.exists() || a.size() <= 0)
        return false;
    if (a.lastModified().msecsTo(QDateTime::currentDateTime()) < 2000)
        return false;
    const qint64 tamanho = a.size();
    const QDateTime mod = a.lastModified();
    QThread::msleep(50);
    // QFileInfo keeps what it read before; without the refresh the comparison would be between the
    // same stored values and would succeed every time.
    a.refresh();
    return a.exists() && a.size() == tamanho && a.lastModified() == mod;
}

GerenciadorCallCenter::Ciclo GerenciadorCallCenter::VerificarPedidos()
{
    Ciclo ciclo;
    if (DIR_PEDIDO_NOVOS.isEmpty() || !QDir(DIR_PEDIDO_NOVOS).exists())
        return ciclo;
    const QStringList arquivos = QDir(DIR_PEDIDO_NOVOS).entryList({QStringLiteral("*.ped")}, QDir::Files, QDir::Name);
    for (const QString &a : arquivos) {
        // Each file counted here ends in exactly one of importados, retomados, recusados or
        // deixados, so those four add up to this one. When the poll stops early for the printer's
        // clock, the files after that one are not counted at all.
        ++ciclo.arquivos;
        if (!ArquivoCompleto(DIR_PEDIDO_NOVOS + a)) {
            ++ciclo.deixados;
            continue;
        }
        bool carregado = false;
        try {
            // An order imported before a crash left its answer undone: answered now, not imported again.
            try {
                CarregarXML(DIR_PEDIDO_NOVOS, a);
                // The load error is swallowed here on purpose: ValidarPedido loads the file again
                // below, meets the same error and gives the refusal. This first load serves to get
                // the id for the search.
                carregado = true;
            } catch (const ERSemRetorno &) {
            }
            int vendaAnterior = 0;
            QDate diaAnterior;
            bool respondido = true;
            // An order found but already answered falls through to ValidarPedido, which refuses it
            // as imported before. One found with 'N' is an import that was interrupted, and it is
            // completed here under its own cash date, which can be up to two days back.
            if (carregado && !um(tPedido).valor("idPedido").trimmed().isEmpty()
                && BuscarPedido(um(tPedido).valor("idPedido"), &vendaAnterior, &diaAnterior, &respondido) && !respondido) {
                DataSetPtr st = consultar(QStringLiteral("SELECT VDE_CALLSTATUS, VDE_DATAAGENDAMENTO FROM VENDADELIVERY WHERE LOJ_CODIGO = :L AND "
                                                         "CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                          {{"L", loja()}, {"D", diaAnterior}, {"V", vendaAnterior}});
                // With no status and no scheduled date, the printing step did not reach its end,
                // so it runs now. A status already stored means it did, and a scheduled order is
                // printed near its time; both need just the answer.
                if (st->FieldByName(QStringLiteral("VDE_CALLSTATUS")).isNull() && st->FieldByName(QStringLiteral("VDE_DATAAGENDAMENTO")).isNull())
                    ImpressaoCupomFiscal(diaAnterior, vendaAnterior);
                GerarRetornoAposImportar(diaAnterior, vendaAnterior);
                ++ciclo.retomados; // imported by an earlier poll: no sale added now
                continue;
            }
            int venda = 0;
            m_dataHoraRecusada = false;
            if (!ValidarPedido(DIR_PEDIDO_NOVOS, a) || !ImportarPedido(DIR_PEDIDO_NOVOS, a, venda)) {
                if (m_dataHoraRecusada) {
                    // The printer's clock disagrees with the computer's: no order can be imported
                    // until it is set right, so the poll stops here and the console closes.
                    ++ciclo.deixados;
                    ciclo.fecharConsole = true;
                    break;
                }
                // Whether the file is still there tells the outcome: a refused order was moved to
                // NPROC, while one that could not be moved will be met again by the next poll and
                // counts as left.
                if (!QFile::exists(DIR_PEDIDO_NOVOS + a))
                    ++ciclo.recusados;
                else
                    ++ciclo.deixados;
                continue;
            }
            PontoQueda::Marcar("callcenter.pedido.gravado");
            const auto &p = um(tPedido);
            if (p.valor("dataAgendamento").trimmed().isEmpty()) {
                try {
                    ImpressaoCupomFiscal(MDIdentity->dCAI_DATA, venda);
                    PontoQueda::Marcar("callcenter.pedido.concluido");
                } catch (const std::exception &e) {
                    // Moved before the answer is written, the reverse of recusar. When the coupon
                    // failed, the sale was cancelled and BuscarPedido no longer finds it, so a
                    // file left behind by a failing answer would be imported again as new.
                    MoverArquivoPedido(false, a);
                    GerarArquivoRetorno(4, numeroPedidoCarregado(), QStringLiteral("FALHA NA EMISSAO DO CUPOM FISCAL"),
                                        QStringLiteral("FALHA NA EMISSAO DO CUPOM FISCAL"));
                    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido: ") + p.valor("numeroPedido") + QStringLiteral("\r") + QString::fromUtf8(e.what()));
                    ++ciclo.recusados;
                    continue;
                }
            } else {
                AlterarCallStatusPedido(MDIdentity->dCAI_DATA, venda, {}, 2);
                const QDate dia = data(p.valor("dataAgendamento"));
                // An order for the current cash date joins the list in memory at once. One for a
                // later day is in the database with status A, and CarregarPedidosAgendados picks
                // it up when that day is the cash date.
                if (dia == MDIdentity->dCAI_DATA)
                    cdsAgendados.push_back({MDIdentity->dCAI_DATA, venda, p.valor("numeroPedido").trimmed().toLongLong(), p.valor("idPedido").trimmed(),
                                            QDateTime(dia, hora(p.valor("horaAgendamento"))), 0});
            }
            GerarRetornoAposImportar(MDIdentity->dCAI_DATA, venda);
            ++ciclo.importados;
        } catch (const std::exception &e) {
            const QString numero = carregado ? um(tPedido).valor("numeroPedido").trimmed() : QString();
            Untfuncoes::Mensagem(kAtencao, numero.isEmpty() ? QString::fromUtf8(e.what())
                                                            : QStringLiteral("Pedido: ") + numero + QStringLiteral("\r") + QString::fromUtf8(e.what()));
            // Counted as left, and the loop goes on: one order with a problem does not hold back
            // the files after it. The number is shown when the file could be loaded.
            ++ciclo.deixados;
        }
    }
    MDInput->DesbloquearTecladoMouse();
    return ciclo;
}

// ---- The list.

bool GerenciadorCallCenter::CarregarLista(std::vector<Linha> &linhas)
{
    // Builds the operator's list in two parts: the call-centre orders of the cash date, by opening
    // time, and then the refusals of that date that were not imported later. False means a query
    // failed; if it was the second, the list already holds the first part, so the caller should
    // not take it as complete.
    linhas.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT VD.VDE_PREPEDIDOIMPRESSAO, V.VEN_VLRTOTAL, V.VEN_SITUACAO, VD.VDE_CALLSTATUS, O.COP_DESCRICAO, VD.VDE_HRABERTURA, "
                           "VD.VDE_NUMPEDIDO, VD.VDE_DATAAGENDAMENTO, VD.VDE_HORAAGENDAMENTO, V.VEN_CONTROLE FROM VENDA V JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = "
                           "V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE LEFT JOIN CALLOBSERVACAOSTATUSPEDIDO O ON "
                           "O.LOJ_CODIGO = VD.LOJ_CODIGO AND O.COP_CODIGO = VD.COP_CODIGO WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND "
                           "COALESCE(VD.VDE_PREPEDIDO, '') <> '' AND VD.APP_CODIGO IS NULL ORDER BY VD.VDE_HRABERTURA"),
            ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", MDIdentity->dCAI_DATA}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        const QString sit = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed();
        const QString call = ds->FieldByName(QStringLiteral("VDE_CALLSTATUS")).asString().trimmed();
        l.PEDIDO = ds->FieldByName(QStringLiteral("VDE_PREPEDIDOIMPRESSAO")).asString().trimmed();
        l.VALOR = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        // The sale's situation and the call-centre status are read together, and the first match
        // wins. Situation A splits into received (I) and scheduled (A); a status C comes before
        // the tests for in transit and delivered. A sale cancelled because its coupon failed has C
        // and R, matches none, and keeps an empty text with -1.
        if (sit == QLatin1String("A") && call == QLatin1String("I"))
            l.STATUS = QStringLiteral("RECEBIDO"), l.NUM_STATUS = 0;
        else if (sit == QLatin1String("A") && call == QLatin1String("A"))
            l.STATUS = QStringLiteral("AGENDADO"), l.NUM_STATUS = 1;
        else if (call == QLatin1String("C"))
            l.STATUS = QStringLiteral("CANCELADO"), l.NUM_STATUS = 2;
        else if (sit == QLatin1String("E"))
            l.STATUS = QStringLiteral("EM TRANSITO"), l.NUM_STATUS = 3;
        else if (sit == QLatin1String("F"))
            l.STATUS = QStringLiteral("ENTREGUE"), l.NUM_STATUS = 4;
        else
            l.NUM_STATUS = -1;
        l.OBSERVACAO = ds->FieldByName(QStringLiteral("COP_DESCRICAO")).asString().trimmed();
        // Marked S when there is no status yet, when the status is R, or when the sale is
        // cancelled, whatever text the chain above chose. An order shown as CANCELADO whose sale
        // has situation C is therefore S as well.
        l.REJEITADO = call.isEmpty() || call == QLatin1String("R") || sit == QLatin1String("C") ? QStringLiteral("S") : QStringLiteral("N");
        l.HORA = ds->FieldByName(QStringLiteral("VDE_HRABERTURA")).asDateTime();
        l.NUMPEDIDO = int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger());
        l.SITUACAO = sit;
        l.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        l.DATAAGEND = ds->FieldByName(QStringLiteral("VDE_DATAAGENDAMENTO")).asDate();
        l.HORAAGEND = ds->FieldByName(QStringLiteral("VDE_HORAAGENDAMENTO")).asDateTime();
        linhas.push_back(l);
    }
    if (MDDatabase->Consultar(QStringLiteral("SELECT R.CPR_PREPEDIDOIMPRESSAO, R.CPR_VALOR, O.COP_DESCRICAO, R.CPR_HORA FROM CALLPEDIDOSREJEITADOS R LEFT "
                                             "JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = R.LOJ_CODIGO AND O.COP_CODIGO = R.COP_CODIGO WHERE "
                                             "R.LOJ_CODIGO = :L AND R.CAI_DATA = :D AND COALESCE(R.CPR_IMPORTADO, 'N') <> 'S' AND R.CPR_PREPEDIDOIMPRESSAO "
                                             "IS NOT NULL ORDER BY R.CPR_CONTROLE"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", MDIdentity->dCAI_DATA}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.PEDIDO = ds->FieldByName(QStringLiteral("CPR_PREPEDIDOIMPRESSAO")).asString().trimmed();
        l.VALOR = ds->FieldByName(QStringLiteral("CPR_VALOR")).asCurrency();
        l.STATUS = QStringLiteral("RECUSADO");
        l.NUM_STATUS = 99;
        l.OBSERVACAO = ds->FieldByName(QStringLiteral("COP_DESCRICAO")).asString().trimmed();
        l.REJEITADO = QStringLiteral("S");
        l.HORA = ds->FieldByName(QStringLiteral("CPR_HORA")).asDateTime();
        linhas.push_back(l);
    }
    return true;
}

// ---- Scheduled orders.

void GerenciadorCallCenter::CarregarPedidosAgendados()
{
    // Rebuilds the waiting list from the database, so orders scheduled before a restart or on an
    // earlier day are not lost. The search goes by the scheduled date and not by the sale's own
    // cash date, which is why each entry keeps the latter as part of its key. The message level
    // starts at 0 again, so an order already asked about in the last hour can be asked about once
    // more.
    cdsAgendados.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VD.CAI_DATA, VD.VEN_CONTROLE, VD.VDE_PREPEDIDOIMPRESSAO, VD.VDE_PREPEDIDO, VD.VDE_DATAAGENDAMENTO, "
                                             "VD.VDE_HORAAGENDAMENTO FROM VENDADELIVERY VD JOIN VENDA V ON V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = "
                                             "VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE VD.LOJ_CODIGO = :L AND V.VEN_SITUACAO = 'A' AND "
                                             "VD.VDE_CALLSTATUS = 'A' AND VD.VDE_DATAAGENDAMENTO = :D"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", MDIdentity->dCAI_DATA}})
        != TMDDatabase::rsOk)
        return;
    for (ds->First(); !ds->Eof(); ds->Next())
        cdsAgendados.push_back({ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                                ds->FieldByName(QStringLiteral("VDE_PREPEDIDOIMPRESSAO")).asString().trimmed().toLongLong(),
                                ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed(),
                                QDateTime(ds->FieldByName(QStringLiteral("VDE_DATAAGENDAMENTO")).asDate(),
                                          ds->FieldByName(QStringLiteral("VDE_HORAAGENDAMENTO")).asDateTime().time()),
                                0});
}

// The distance without a sign, cut to whole minutes: 30 min 59 s gives 30, both before and after
// the time. The caller needs a separate test to know whether the time has passed.
int GerenciadorCallCenter::DiferencaEmMinutos(const QDateTime &a, const QDateTime &b) { return int(std::abs(a.secsTo(b)) / 60); }

bool GerenciadorCallCenter::TratamentoPedidoAgend(const Agendado &a, int nivel, int minutos, bool passou)
{
    Q_UNUSED(nivel);
    MDInput->DesbloquearTecladoMouse();
    const QString pergunta = passou ? QStringLiteral("O horario agendado do pedido %1 foi ultrapassado, deseja imprimir?").arg(a.numPedido)
                                    : QStringLiteral("Falta %1 minutos para atingir o horário agendado do Pedido %2, deseja imprimir?")
                                          .arg(minutos)
                                          .arg(a.numPedido);
    if (!Untfuncoes::Confirmar(pergunta))
        return false;
    // A printing failure is shown and the result is still true, because the question was answered.
    // The caller then drops the order from the list, so the operator is not asked again about a
    // sale that ImpressaoCupomFiscal may have cancelled.
    try {
        ImpressaoCupomFiscal(a.CAI_DATA, a.VEN_CONTROLE);
    } catch (const std::exception &e) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Problemas na impressão do Pedido Agendado %1: ").arg(a.numPedido) + QString::fromUtf8(e.what()));
    }
    return true;
}

void GerenciadorCallCenter::VerificarPedidosAgendados(const QDateTime &agora)
{
    // For an order due at 20:00: at 19:05, 55 minutes before, it is asked about once; a "no"
    // leaves it waiting with NivelMsg 1, so it is not raised again until 19:30. From then on, or
    // once the time has passed, it is asked about a last time and leaves the list whatever the
    // reply. The step to the next entry is made by hand, since erase already returns it.
    for (auto it = cdsAgendados.begin(); it != cdsAgendados.end();) {
        const int minutos = DiferencaEmMinutos(agora, it->devido);
        const bool passou = agora > it->devido;
        if (minutos <= 30 || passou) {
            // Not printed: the operator reports on the order in its own status dialog, which
            // answers the call centre (delivered or cancelled) and stores the state on the order.
            if (!TratamentoPedidoAgend(*it, 1, minutos, passou)) {
                auto &tela = TelasDelivery::instancia().EnviarStatusPedido;
                if (tela)
                    (void)tela(it->VEN_CONTROLE, it->idPedido, it->CAI_DATA, false, true); // refusals were told there
                else
                    TelasDelivery::indisponivel(QStringLiteral("Status do Pedido"));
            }
            it = cdsAgendados.erase(it);
        } else if (minutos <= 60 && it->NivelMsg == 0) {
            // Set before the question is asked, so a second pass within the hour does not repeat
            // it even though the order stays in the list.
            it->NivelMsg = 1;
            if (TratamentoPedidoAgend(*it, 2, minutos, passou))
                it = cdsAgendados.erase(it);
            else
                ++it;
        } else {
            ++it;
        }
    }
}
