// The Dataregis stand-in (DLLG2.so): a command interpreter over the simulated printer. A channel
// is opened on a port named "COM" and a number; each command is run by name with the named
// parameters added before it (texts; money with a comma, dates "dd/MM/yyyy", indicators "True"
// or "False"); reading commands leave their answer as "Name=value" texts (a text value in double
// quotes, a date "dd/MM/yy" or a time between "#").
//
// ExecutaComando answers 0 when the command ran (its refusal then in ObtemCodErro: 1001 bad
// parameter, 1002 paper out, 1003 tax rate not programmed, 11010 command out of sequence, 1005
// cancellation not allowed, 1006 no room left, 1007 unknown command) and -1 when the printer does
// not answer or the channel is not open. An item's rate is its CodAliquota, the programmed rate's
// number or 17 substitution, 18 exemption, 19 non-incidence; without one, its PercentualAliquota,
// the rate's percentage (ICMS unless AliquotaICMS is "False") or -2 substitution, -3 exemption,
// -4 non-incidence. AcresceItemFiscal adjusts an item (NumItem, else the last one sold) by the
// amount in ValorAcrescimo or the percentage in ValorPercentual, a discount with its minus sign.
//
// The file named by DLLG2_SetaArquivoLog (in the simulator folder) gets one line per command run:
// its name and its parameters as DLLG2_ListaParams gives them.
#include "SimEcf.h"
#include "SimExporta.h"
#include "SimTexto.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <cstring>

namespace ecfsim {
// Runs named commands on the simulated printer through a small C interface, with one global
// channel, s_canal, holding everything between calls. A caller opens the channel, clears and adds
// parameters, runs a command, and then asks for the error and the answer text.
// DLLG2_ExecutaComando logs the command and passes it to executar, which reads the parameters
// through p, calls the printer and stores answers in the channel. The printer's failure values
// become this interface's error numbers in erroDe, and the names and explanations are looked up
// from those numbers. Since the state is global, calls must not run at the same time.
const char *const MarcaDaBiblioteca = "dataregis";
} // namespace ecfsim

using ecfsim::Documento;
using ecfsim::Falha;
using ecfsim::impressora;

namespace {

// The single channel number that exists; opening returns it, and running a command, setting the
// timeout or closing checks it.
constexpr int kCanal = 1;

// State kept between calls. The parameters are stored twice: params finds a value by name, while
// ordem keeps the order in which names were added, which the hash does not, for the log and for
// DLLG2_ListaParams.
struct Canal
{
    bool aberto = false;
    QHash<QString, QString> params;
    QStringList ordem;
    int erro = 0;
    // Answer of the last command, cleared before each new one runs.
    QString retornos;
    // Text captured by EmiteLeituraFitaDetalhe. It is kept apart from retornos because
    // LeImpressao, which fetches it, is itself a command and would find retornos already cleared.
    QString impressao;
    QString log; // the command log's file name, empty when none was set
    // a cash movement being written: "Suprimento" or "Sangria" and its value
    QString movimento, valorMovimento;
} s_canal;

using ecfsim::est;

// A switched-off printer never gets a number here: DLLG2_ExecutaComando returns -1 for it first.
// Failures without a case of their own fall to 1007.
int erroDe(Falha f)
{
    switch (f) {
    case Falha::Nenhuma: return 0;
    case Falha::Parametro: return 1001;
    case Falha::SemPapel: return 1002;
    case Falha::AliquotaDesconhecida: return 1003;
    case Falha::NaoExecutado: return 11010;
    case Falha::CancelamentoNegado: return 1005;
    case Falha::CapacidadeLotada: return 1006;
    default: return 1007;
    }
}

// Zero, meaning no error, gives an empty name, as does a number outside the list. A new number in
// erroDe needs an entry here and in circunstancia.
QString nomeErro(int e)
{
    switch (e) {
    case 1001: return QStringLiteral("ErroParametroInvalido");
    case 1002: return QStringLiteral("ErroSemPapel");
    case 1003: return QStringLiteral("ErroAliquotaNaoProgramada");
    case 11010: return QStringLiteral("ErroCMDForaDeSequencia");
    case 1005: return QStringLiteral("ErroCancelamentoNaoPermitido");
    case 1006: return QStringLiteral("ErroCapacidadeEsgotada");
    case 1007: return QStringLiteral("ErroComandoDesconhecido");
    default: return QString();
    }
}

QString circunstancia(int e)
{
    switch (e) {
    case 1001: return QStringLiteral("Parâmetro inválido ou ausente.");
    case 1002: return QStringLiteral("Impressora sem papel.");
    case 1003: return QStringLiteral("Alíquota não programada.");
    case 11010: return QStringLiteral("Comando não permitido no estado atual do ECF.");
    case 1005: return QStringLiteral("Não há documento a cancelar.");
    case 1006: return QStringLiteral("Sem espaço para programação.");
    case 1007: return QStringLiteral("Comando não reconhecido.");
    default: return QString();
    }
}

// A missing parameter reads as empty text, so commands cannot tell it from one added with an empty
// value. Names must match in case.
QString p(const char *nome) { return s_canal.params.value(QLatin1String(nome)); }

void escreverTexto(char *buffer, int tamanho, const QString &texto)
{
    if (!buffer || tamanho <= 0)
        return;
    // One byte is kept for the terminator: with a size of 5, "ABCDEF" arrives as "ABCD" and a zero
    // byte.
    const QByteArray b = texto.toLatin1().left(tamanho - 1);
    std::memcpy(buffer, b.constData(), size_t(b.size()));
    buffer[b.size()] = '\0';
}

// A query that leaves its answer.
Falha responder(const std::function<QString()> &corpo)
{
    return impressora().executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        // The answer is built inside the printer's query, so it is stored just when the printer
        // accepts the query.
        s_canal.retornos = corpo();
        return Falha::Nenhuma;
    });
}

// Gives the rate in the form venderItem takes: "FF", "II" or "NN" for the special cases, a
// two-digit rate number, or a letter with four digits. An empty result means that the percentage
// could not be read.
QString aliquotaItem()
{
    const QString cod = p("CodAliquota").trimmed();
    if (cod == QLatin1String("17"))
        return QStringLiteral("FF");
    if (cod == QLatin1String("18"))
        return QStringLiteral("II");
    if (cod == QLatin1String("19"))
        return QStringLiteral("NN");
    // A rate number wins over a percentage: with CodAliquota "5" the result is "05" and
    // PercentualAliquota is not looked at.
    if (!cod.isEmpty())
        return ecfsim::digitos(cod.toInt(), 2);
    const QString percentual = p("PercentualAliquota").trimmed();
    // The negative markers are tested before the number is parsed, because they are codes and not
    // percentages.
    if (percentual == QLatin1String("-2"))
        return QStringLiteral("FF");
    if (percentual == QLatin1String("-3"))
        return QStringLiteral("II");
    if (percentual == QLatin1String("-4"))
        return QStringLiteral("NN");
    qint64 v = 0;
    if (!ecfsim::lerDecimal(percentual, 2, v))
        return QString();
    // The tax is ICMS unless the parameter says "False", so leaving it out gives ICMS. "18,00" is
    // read with two decimals as 1800 and gives "T1800", or "S1800" for ISS.
    const bool icms = p("AliquotaICMS").compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
    return (icms ? QStringLiteral("T") : QStringLiteral("S")) + ecfsim::digitos(v, 4);
}

// Reads one counter by name, without leading zeros. An empty result marks an unknown name, which
// LeInteiro turns into a parameter error; a counter at zero still gives "0".
QString registroInteiro(const QString &nome)
{
    const ecfsim::Estado &e = est();
    if (nome == QLatin1String("COO")) return QString::number(e.coo);
    if (nome == QLatin1String("CRZ")) return QString::number(e.crz);
    if (nome == QLatin1String("CRO")) return QString::number(e.cro);
    if (nome == QLatin1String("CCF")) return QString::number(e.ccf);
    if (nome == QLatin1String("GNF")) return QString::number(e.gnf);
    if (nome == QLatin1String("CER")) return QString::number(e.cer.value(0));
    if (nome == QLatin1String("ECF")) return QString::number(e.id.ecf);
    if (nome == QLatin1String("COOInicioDia")) return QString::number(e.dia.cooInicial);
    return QString();
}

// Chooses the command by its exact name and returns the printer's failure value. Parameters come
// from the channel, and reading commands leave their answer there. Checks made before a printer
// method is called refuse the command without changing the printer.
Falha executar(const QString &comando)
{
    ecfsim::Impressora &imp = impressora();
    Canal &c = s_canal;
    if (comando == QLatin1String("EmiteLeituraX"))
        return imp.leituraX();
    if (comando == QLatin1String("AbreCupomFiscal"))
        return imp.abrirCupom(p("IdConsumidor"), p("NomeConsumidor"), p("EnderecoConsumidor"));
    if (comando == QLatin1String("IdentificaConsumidor"))
        return imp.identificarConsumidor(p("IdConsumidor"), p("NomeConsumidor"), p("EnderecoConsumidor"), false);
    if (comando == QLatin1String("VendaDeItem")) {
        const QString a = aliquotaItem();
        // Without a readable rate the sale is refused before the printer sees it.
        if (a.isEmpty())
            return Falha::Parametro;
        return imp.venderItem(p("CodProduto"), p("NomeProduto"), a, p("PrecoUnitario"), p("Quantidade"), QString(),
                              QString(), p("Unidade").isEmpty() ? QStringLiteral("UN") : p("Unidade"));
    }
    if (comando == QLatin1String("AcresceItemFiscal")) {
        if (p("Cancelar").compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return Falha::NaoExecutado; // taking an adjustment back is not played
        // An amount takes precedence when both values are given. The sign is split off because the
        // printer takes the direction separately: ValorAcrescimo "-5,00" becomes "D", "$" and
        // "5,00".
        const bool percentual = p("ValorAcrescimo").isEmpty();
        QString v = percentual ? p("ValorPercentual") : p("ValorAcrescimo");
        const bool desconto = v.trimmed().startsWith(QLatin1Char('-'));
        if (desconto)
            v = v.trimmed().mid(1);
        return imp.ajustarItem(p("NumItem"), desconto ? QStringLiteral("D") : QStringLiteral("A"),
                               percentual ? QStringLiteral("%") : QStringLiteral("$"), v);
    }
    if (comando == QLatin1String("CancelaItemFiscal"))
        return imp.cancelarItem(p("NumItem"));
    if (comando == QLatin1String("AcresceSubtotal")) {
        QString v = p("ValorAcrescimo").isEmpty() ? p("ValorPercentual") : p("ValorAcrescimo");
        // Same split as for an item, applied to the whole coupon: ValorPercentual "-10,00" reaches
        // totalizar as "D", "%" and "10,00".
        const bool desconto = v.startsWith(QLatin1Char('-'));
        if (desconto)
            v.remove(0, 1);
        return imp.totalizar(desconto ? QStringLiteral("D") : QStringLiteral("A"),
                             p("ValorAcrescimo").isEmpty() ? QStringLiteral("%") : QStringLiteral("$"), v);
    }
    if (comando == QLatin1String("PagaCupom")) {
        if (!c.movimento.isEmpty())
            return Falha::Nenhuma; // the supply's money: part of the movement being written
        qint64 v = 0;
        // The value is checked before the coupon is totalled below, so a bad amount does not end
        // the selling phase.
        if (!ecfsim::lerDecimal(p("Valor"), 2, v))
            return Falha::Parametro;
        // Paying needs a totalled coupon. If the caller did not adjust the subtotal, the coupon is
        // still selling and is totalled here with a discount of zero; at the next payment the
        // phase has moved on and this is skipped.
        if (est().aberto == Documento::Cupom && est().cupom.fase == ecfsim::Fase::Vendendo)
            if (const Falha f = imp.totalizar(QStringLiteral("D"), QStringLiteral("$"), QStringLiteral("0,00")); f != Falha::Nenhuma)
                return f;
        return imp.pagar(p("NomeMeioPagamento"), v);
    }
    if (comando == QLatin1String("EmiteItemNaoFiscal")) {
        const QString nome = p("NomeNaoFiscal");
        if (nome.compare(QLatin1String("Suprimento"), Qt::CaseInsensitive) != 0
            && nome.compare(QLatin1String("Sangria"), Qt::CaseInsensitive) != 0)
            return Falha::Parametro;
        // Nothing is printed yet: the movement is just noted in the channel and EncerraDocumento
        // carries it out. The state of the printer is checked now, so the refusal comes at the
        // command that starts the movement.
        return imp.executar(ecfsim::Impressora::Tipo::Consulta, [&] {
            if (imp.documentoAberto() || imp.reducaoPendente())
                return Falha::NaoExecutado;
            qint64 v = 0;
            // The number is parsed just to check that it is above zero; the text is what gets
            // stored, since suprimento and sangria take text.
            if (!ecfsim::lerDecimal(p("Valor"), 2, v) || v <= 0)
                return Falha::Parametro;
            c.movimento = nome;
            c.valorMovimento = p("Valor");
            return Falha::Nenhuma;
        });
    }
    if (comando == QLatin1String("EncerraDocumento")) {
        // A noted cash movement comes first, because the printer has no open document for it and
        // would otherwise be asked to close a coupon.
        if (!c.movimento.isEmpty()) {
            const bool suprimento = c.movimento.compare(QLatin1String("Suprimento"), Qt::CaseInsensitive) == 0;
            const QString v = c.valorMovimento;
            // Cleared before the printer is called, so that a refused movement does not stay
            // behind and make later PagaCupom calls do nothing.
            c.movimento.clear();
            return suprimento ? imp.suprimento(v, QString()) : imp.sangria(v);
        }
        // Management reports and linked documents share one closing method; in the remaining cases
        // the command goes to the coupon's closing, and the printer judges whether one is open.
        if (est().aberto == Documento::Gerencial || est().aberto == Documento::Vinculado)
            return imp.fecharVinculadoOuRelatorio();
        return imp.fecharCupom(p("TextoPromocional"));
    }
    if (comando == QLatin1String("CancelaCupom"))
        return imp.cancelarCupom();
    // There is no drawer to open: the query checks that the printer answers and leaves an empty
    // answer.
    if (comando == QLatin1String("AbreGaveta"))
        return responder([] { return QString(); });
    if (comando == QLatin1String("AvancaPapel")) {
        int linhas = 0;
        // At least one line must be asked for; the number has no further effect here.
        if (!ecfsim::lerInteiro(p("Avanco"), linhas) || linhas < 1)
            return Falha::Parametro;
        return responder([] { return QString(); });
    }
    if (comando == QLatin1String("ImprimeTexto"))
        return est().aberto == Documento::Gerencial ? imp.relatorioGerencial(p("TextoLivre")) : imp.imprimirLinha(p("TextoLivre"));
    if (comando == QLatin1String("AbreGerencial"))
        return imp.abrirRelatorio(p("CodGerencial").isEmpty() ? 1 : p("CodGerencial").toInt());
    if (comando == QLatin1String("EmiteReducaoZ"))
        return imp.reducaoZ();
    if (comando == QLatin1String("AcertaHorarioVerao"))
        return imp.alternarHorarioVerao();
    if (comando == QLatin1String("EmiteLeituraMF")) {
        // A starting date selects the reading by dates; without one the limits are taken as
        // reduction counters.
        const bool porData = !p("DataInicial").isEmpty();
        // The full reading is the default and just "True" in LeituraSimplificada shortens it. The
        // null at the end sends the reading to paper instead of a list.
        const bool completa = p("LeituraSimplificada").compare(QLatin1String("True"), Qt::CaseInsensitive) != 0;
        return imp.leituraMemoriaFiscal(porData, porData ? p("DataInicial") : p("ReducaoInicial"),
                                        porData ? p("DataFinal") : p("ReducaoFinal"), completa, nullptr);
    }
    if (comando == QLatin1String("EmiteLeituraFitaDetalhe"))
        return imp.executar(ecfsim::Impressora::Tipo::Consulta, [&] {
            // A starting COO takes precedence over dates. The dates are parsed, and may cause a
            // refusal, just when no COO was given.
            const bool porCoo = !p("COOInicial").isEmpty();
            QDate d1, d2;
            const int c1 = p("COOInicial").toInt(), c2 = p("COOFinal").toInt();
            if (!porCoo && (!imp.lerDataFlexivel(p("DataInicial"), d1) || !imp.lerDataFlexivel(p("DataFinal"), d2)))
                return Falha::Parametro;
            QStringList linhas;
            for (const QByteArray &l : ecfsim::lerLinhas(imp.arquivo(QStringLiteral("mfd.txt")))) {
                const QList<QByteArray> f = l.split(';');
                // Lines with fewer than four fields cannot be read, and texts that begin with "#"
                // are left out of the captured print.
                if (f.size() < 4 || f[3].startsWith('#'))
                    continue;
                const QDate d = QDate::fromString(QString::fromLatin1(f[1]), QStringLiteral("yyyyMMdd"));
                // Both limits belong to the range: with COO 10 to 12, lines of coupons 10, 11 and
                // 12 are taken.
                if (porCoo ? (f[0].toInt() >= c1 && f[0].toInt() <= c2) : (d >= d1 && d <= d2))
                    linhas << QString::fromLatin1(f.mid(3).join(';'));
            }
            c.impressao = linhas.join(QLatin1Char('\n'));
            return Falha::Nenhuma;
        });
    if (comando == QLatin1String("LeMeioPagamento"))
        return imp.executar(ecfsim::Impressora::Tipo::Consulta, [&] {
            // Codes count from 0 in the order of the programmed payment forms. A missing code
            // converts to 0 and so reads the first form.
            const int codigo = p("CodMeioPagamentoProgram").toInt();
            if (codigo < 0 || codigo >= est().formas.size())
                return Falha::Parametro;
            const ecfsim::Forma &f = est().formas.at(codigo);
            // The name and the flag go in through one arg call, so a "%3" inside a payment form's
            // name is not taken for a place to fill.
            c.retornos = QStringLiteral("CodMeioPagamentoProgram=%1 NomeMeioPagamento=\"%2\" PermiteVinculado=%3")
                             .arg(codigo).arg(f.nome, f.tef ? QStringLiteral("1") : QStringLiteral("0"));
            return Falha::Nenhuma;
        });
    if (comando == QLatin1String("LeInteiro"))
        return imp.executar(ecfsim::Impressora::Tipo::Consulta, [&] {
            const QString v = registroInteiro(p("NomeInteiro"));
            if (v.isEmpty())
                return Falha::Parametro;
            c.retornos = QStringLiteral("ValorInteiro=") + v;
            return Falha::Nenhuma;
        });
    if (comando == QLatin1String("LeTexto"))
        return imp.executar(ecfsim::Impressora::Tipo::Consulta, [&] {
            const QString n = p("NomeTexto");
            QString v;
            if (n == QLatin1String("NumeroSerieECF"))
                v = est().id.serie;
            else if (n == QLatin1String("VersaoSW"))
                v = est().id.firmware;
            else if (n == QLatin1String("DadosUltimaReducaoZ")) {
                // the last reduction's record (436): grand total 3 (18), ICMS discounts 35 and
                // cancellations 49 (14 each), 16 rate codes of 4 from 91, their 16 values of 14
                // from 155, substitution 395, exempt 409 and not taxed 423 (14 each); amounts in cents
                const ecfsim::Reducao *z = imp.ultimaReducao();
                // Before the first reduction the record stays empty and the command still succeeds
                // with ValorTexto="".
                if (z) {
                    v = QString(436, QLatin1Char('0'));
                    // Positions count from 1 as in the layout above. Each field overwrites its own
                    // width, so the record keeps its 436 characters.
                    const auto por = [&](int pos, const QString &x) { v.replace(pos - 1, x.size(), x); };
                    por(3, ecfsim::digitos(z->gt, 18));
                    por(35, ecfsim::digitos(z->totais.descIcms, 14));
                    por(49, ecfsim::digitos(z->totais.cancelIcms, 14));
                    // Unused rate codes must read as blanks, not as a rate of zero, so the 16 * 4
                    // = 64 characters are blanked before the codes are written. Their values stay
                    // at zeros.
                    por(91, QString(64, QLatin1Char(' ')));
                    // Two counters are needed: i follows the programmed rates, which also index
                    // the totals, and k the slots of the record, which hold ICMS rates alone. With
                    // rates T1800, S0500 and T1200, the last has i = 2 and k = 1, so its code goes
                    // to 91 + 4 = 95 and its value to 155 + 14 = 169.
                    for (int i = 0, k = 0; i < z->aliquotas.size() && k < 16; ++i) {
                        if (z->aliquotas[i].iss)
                            continue;
                        por(91 + 4 * k, ecfsim::digitos(z->aliquotas[i].valor, 4));
                        por(155 + 14 * k, ecfsim::digitos(i < z->totais.porAliquota.size() ? z->totais.porAliquota[i] : 0, 14));
                        ++k;
                    }
                    por(395, ecfsim::digitos(z->totais.substituicao, 14));
                    por(409, ecfsim::digitos(z->totais.isencao, 14));
                    por(423, ecfsim::digitos(z->totais.naoIncidencia, 14));
                }
            } else
                return Falha::Parametro;
            c.retornos = QStringLiteral("ValorTexto=\"%1\"").arg(v);
            return Falha::Nenhuma;
        });
    if (comando == QLatin1String("LeMoeda"))
        return imp.executar(ecfsim::Impressora::Tipo::Consulta, [&] {
            if (p("NomeDadoMonetario") != QLatin1String("TotalDiaVendaBruta"))
                return Falha::Parametro;
            // with the day closed by a reduction the register still holds that day's gross sale
            const ecfsim::Reducao *z = imp.ultimaReducao();
            // An invalid movement date means that no day is open. The last reduction's total is
            // then used if there is one, otherwise the day's running total.
            const qint64 bruta = !est().movimento.isValid() && z ? z->totais.vendaBruta : est().dia.vendaBruta;
            c.retornos = QStringLiteral("ValorMoeda=") + ecfsim::moedaMilhar(bruta);
            return Falha::Nenhuma;
        });
    if (comando == QLatin1String("LeData") || comando == QLatin1String("LeHora"))
        return imp.executar(ecfsim::Impressora::Tipo::Consulta, [&] {
            const bool data = comando == QLatin1String("LeData");
            const QString n = data ? p("NomeData") : p("NomeHora");
            // The simulator can be told to fail one reading of a register. The part from "[" on is
            // cut off first, so "DataReducao[12]" is looked up as "DataReducao".
            if (imp.consumirFalhaLeitura(n.section(QLatin1Char('['), 0, 0)))
                return Falha::Parametro;
            QDateTime t;
            if (n == QLatin1String("Data") || n == QLatin1String("Hora"))
                t = imp.agora();
            else if (n == QLatin1String("DataAbertura"))
                t = QDateTime(est().movimento, QTime(0, 0));
            else if (n.startsWith(QLatin1String("DataReducao[")) || n.startsWith(QLatin1String("HoraReducao["))) {
                // Both prefixes are 12 characters long, so mid(12) leaves the number and the
                // closing bracket, which chopped removes: "DataReducao[0012]" gives 12. A counter
                // with no reduction leaves t invalid, which answers zeros and not an error.
                const int crz = n.mid(12).chopped(1).toInt();
                for (const ecfsim::Reducao &z : est().memoriaFiscal)
                    if (z.crz == crz)
                        t = z.emissao;
            } else
                return Falha::Parametro;
            // a register never written (no reduction yet, no day open) reads as zeros
            c.retornos = !t.isValid() ? (data ? QStringLiteral("ValorData=#00/00/00#") : QStringLiteral("ValorHora=#00:00:00#")) : data ? QStringLiteral("ValorData=#%1#").arg(t.date().toString(QStringLiteral("dd/MM/yy")))
                              : QStringLiteral("ValorHora=#%1#").arg(t.time().toString(QStringLiteral("HH:mm:ss")));
            return Falha::Nenhuma;
        });
    if (comando == QLatin1String("LeIndicador"))
        return imp.executar(ecfsim::Impressora::Tipo::Consulta, [&] {
            const QString n = p("NomeIndicador");
            int v = 0;
            // A day whose reduction is overdue does not count as open, although its movement date
            // is still set.
            if (n == QLatin1String("DiaAberto"))
                v = est().movimento.isValid() && !imp.reducaoPendente() ? 1 : 0;
            else if (n == QLatin1String("DiaFechado")) {
                const ecfsim::Reducao *z = imp.ultimaReducao();
                // The day is closed when none is open and the last reduction's movement date has
                // not passed yet. After a reduction for the 10th this gives 1 on the 10th and 0
                // from the 11th on, when a new day may begin.
                v = !est().movimento.isValid() && z && imp.agora().date() <= z->movimento ? 1 : 0;
            } else if (n == QLatin1String("DocumentoAberto"))
                v = est().aberto == Documento::Cupom ? 1 : 0;
            else
                return Falha::Parametro;
            c.retornos = QStringLiteral("ValorNumericoIndicador=%1 ValorTextoIndicador=\"%2\"").arg(v).arg(v ? QStringLiteral("Sim") : QStringLiteral("Nao"));
            return Falha::Nenhuma;
        });
    if (comando == QLatin1String("DefineMeioPagamento"))
        return imp.programarForma(p("NomeMeioPagamento"),
                                  p("PermiteVinculado").compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    // Returns the text captured by the last detail-tape reading, which must have run earlier on
    // this channel; it may be fetched repeatedly.
    if (comando == QLatin1String("LeImpressao"))
        return responder([&] { return QStringLiteral("TextoImpressao=\"%1\"").arg(c.impressao); });
    // A value outside the printer's own failures marks a name that matched no command, and
    // DLLG2_ExecutaComando turns it into 1007. The printer is not consulted for it.
    return Falha(-1);
}

} // namespace

SIMECF_EXPORTA int DLLG2_IniciaDriver(const char *porta)
{
    if (!ecfsim::textoC(porta).startsWith(QLatin1String("COM")))
        return -1;
    // Opening starts from a fresh state: parameters, error, answers, a noted cash movement and the
    // log name are all dropped. DLLG2_SetaArquivoLog must therefore be called after this, not
    // before.
    s_canal = Canal();
    s_canal.aberto = true;
    return kCanal;
}

SIMECF_EXPORTA int DLLG2_EncerraDriver(int canal)
{
    if (canal != kCanal || !s_canal.aberto)
        return -1;
    // Just the open mark is removed, so the last error and answer can still be fetched until the
    // channel is opened again.
    s_canal.aberto = false;
    return 0;
}

SIMECF_EXPORTA int DLLG2_DefineTimeout(int canal, int)
{
    // The timeout itself is not used. The call returns 0 even for a wrong or closed channel, and
    // the caller finds that out from error 1001.
    s_canal.erro = canal == kCanal && s_canal.aberto ? 0 : 1001;
    return 0;
}

SIMECF_EXPORTA int DLLG2_SetaArquivoLog(const char *nome)
{
    // An empty name turns logging off.
    s_canal.log = ecfsim::textoC(nome);
    return 0;
}

SIMECF_EXPORTA int DLLG2_LimpaParams(int)
{
    // Both containers must be cleared together, or the listing would name parameters that no
    // longer have values. Running a command does not clear them, so a caller must do it between
    // commands or an old NumItem or Valor would be used again.
    s_canal.params.clear();
    s_canal.ordem.clear();
    return 0;
}

SIMECF_EXPORTA int DLLG2_AdicionaParam(int, const char *nome, const char *valor, int)
{
    const QString n = ecfsim::textoC(nome);
    // Adding a name again replaces its value. Values are kept as text and each command parses what
    // it needs; the last argument is ignored.
    s_canal.params.insert(n, ecfsim::textoC(valor));
    s_canal.ordem << n;
    return 0;
}

SIMECF_EXPORTA int DLLG2_ListaParams(int, char *buffer, int tamanho)
{
    QStringList l;
    // Follows the order of adding, in the same "name=value" form as the log, with one space
    // between entries.
    for (const QString &n : s_canal.ordem)
        l << n + QLatin1Char('=') + s_canal.params.value(n);
    escreverTexto(buffer, tamanho, l.join(QLatin1Char(' ')));
    return 0;
}

SIMECF_EXPORTA int DLLG2_ExecutaComando(int canal, const char *comando)
{
    if (canal != kCanal || !s_canal.aberto)
        return -1;
    // Cleared before the command runs, so a refused reading leaves an empty answer and not that of
    // the command before.
    s_canal.retornos.clear();
    if (!s_canal.log.isEmpty()) {
        QStringList l{ecfsim::textoC(comando)};
        for (const QString &n : s_canal.ordem)
            l << n + QLatin1Char('=') + s_canal.params.value(n);
        // Just the last part of the given name is used, so a path such as "logs/cmd.txt" still
        // writes "cmd.txt" in the simulator folder.
        QFile f(QDir(impressora().pasta()).filePath(QFileInfo(s_canal.log).fileName()));
        // The line is written before the command runs, so refused and unknown commands are logged
        // too. If the file cannot be opened, the command still runs.
        if (f.open(QIODevice::Append))
            f.write(l.join(QLatin1Char(' ')).toLatin1() + "\r\n");
    }
    const Falha f = executar(ecfsim::textoC(comando));
    // A printer that does not answer is reported by the return value alone, and the stored error
    // stays that of an earlier call.
    if (f == Falha::Desligada)
        return -1;
    s_canal.erro = int(f) == -1 ? 1007 : erroDe(f);
    // Zero means that the printer answered, not that it accepted the command; the caller must
    // still ask for the error.
    return 0;
}

SIMECF_EXPORTA int DLLG2_ObtemCodErro(int)
{
    // The error of the last command that got an answer, or of a later DLLG2_DefineTimeout, which
    // also sets it.
    return s_canal.erro;
}

SIMECF_EXPORTA int DLLG2_ObtemNomeErro(int, char *buffer, int tamanho)
{
    escreverTexto(buffer, tamanho, nomeErro(s_canal.erro));
    return 0;
}

SIMECF_EXPORTA int DLLG2_ObtemCircunstancia(int, char *buffer, int tamanho)
{
    escreverTexto(buffer, tamanho, circunstancia(s_canal.erro));
    return 0;
}

SIMECF_EXPORTA int DLLG2_ObtemRetornos(int, char *buffer, int tamanho)
{
    // Reading does not consume the answer. If the buffer is too small the text is cut, and the
    // return value does not show it.
    escreverTexto(buffer, tamanho, s_canal.retornos);
    return 0;
}
