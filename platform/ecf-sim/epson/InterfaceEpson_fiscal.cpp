// Port, status record, fiscal coupon, day, cash, non-fiscal documents, reports and programming
// entries of the Epson stand-in.
#include "EpsonComum.h"

using namespace epson;
using ecfsim::Documento;
using ecfsim::impressora;

namespace {

using ecfsim::est;

// Pads to four digits so that each field of the status record keeps its width: 0x90F gives "090F".
QString hex4(int v)
{
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
}

// The command error of the last refusal.
int erroComando(Falha f)
{
    // The code is worked out when the state is asked for, from the failure kind the printer kept.
    switch (f) {
    case Falha::Parametro: return 0x0208;
    case Falha::SemPapel: return 0x0304;
    case Falha::AliquotaDesconhecida: return 0x090F;
    // One failure kind gives two codes. The pending reduction is looked up at the moment of
    // asking, not when the command was refused, so 0x0804 can turn into 0x0101 once the reduction
    // is done.
    case Falha::NaoExecutado: return impressora().reducaoPendente() ? 0x0804 : 0x0101;
    case Falha::CancelamentoNegado: return 0x0A12;
    case Falha::CapacidadeLotada: return 0x0904;
    // Takes in Nenhuma as well as the kinds not listed, so a 0 here does not prove that the last
    // command went through.
    default: return 0;
    }
}

bool aberto(Documento d)
{
    // Stays false if executar does not run the lambda, so a printer that does not answer reads as
    // "not open".
    bool r = false;
    impressora().executar(ecfsim::Impressora::Tipo::Status, [&] {
        r = est().aberto == d;
        return Falha::Nenhuma;
    });
    return r;
}

// "F", "I" and "N" are the untaxed groups; a rate goes as its four digits.
QString aliquota(const char *a)
{
    // Trimmed and upper-cased before the comparison, so " f " becomes "FF"; "1800" passes through
    // unchanged.
    const QString t = textoC(a).trimmed().toUpper();
    if (t == QLatin1String("F") || t == QLatin1String("I") || t == QLatin1String("N"))
        return t + t;
    return t;
}

} // namespace

SIMECF_EXPORTA int EPSON_Serial_Abrir_Porta(int velocidade, int porta)
{
    // The two numbers are only checked for being positive and select nothing. A refusal here
    // returns before abrirPorta, leaving the port's state as it was.
    if (velocidade <= 0 || porta <= 0)
        return codigo(Falha::Parametro);
    // An empty query serves as the probe: its result alone decides whether the port counts as
    // open, and a failed probe marks it closed even if it was open before.
    const int r = consulta([] {});
    abrirPorta(r == 0);
    return r;
}

SIMECF_EXPORTA int EPSON_Serial_Abrir_PortaEx()
{
    const int r = consulta([] {});
    abrirPorta(r == 0);
    return r;
}

SIMECF_EXPORTA int EPSON_Serial_Fechar_Porta()
{
    // Closing asks nothing of the printer, so it succeeds even when the printer would not answer.
    abrirPorta(false);
    return 0;
}

SIMECF_EXPORTA int EPSON_Obter_Estado_Impressora(char *estado)
{
    // Must come before the record is built: on this path the caller's buffer is left unwritten.
    if (impressora().consumirEstadoMudo())
        return codigo(Falha::Desligada);
    return codigo(impressora().executar(ecfsim::Impressora::Tipo::Status, [&] {
        ecfsim::Impressora &imp = impressora();
        int impressoraEstado = 0;
        if (imp.controle().papel == ecfsim::Papel::Fim)
            impressoraEstado |= 0x0008;
        // Five fields of four characters, 20 in all; only the third and the fifth vary. With the
        // paper at its end and SemPapel as the last failure the record is "00000000000800000304".
        escreverC(estado, QStringLiteral("0000") + hex4(0) + hex4(impressoraEstado) + hex4(0)
                              + hex4(erroComando(imp.ultimaFalha())));
        return Falha::Nenhuma;
    }));
}

// ---- fiscal coupon ----

SIMECF_EXPORTA int EPSON_Fiscal_Abrir_Cupom(const char *documento, const char *nome, const char *endereco1,
                                           const char *endereco2, int)
{
    // The two address parts are joined directly and trimmed as one text, so a blank second part
    // adds nothing.
    return codigo(impressora().abrirCupom(textoC(documento), textoC(nome),
                                          (textoC(endereco1) + textoC(endereco2)).trimmed()));
}

SIMECF_EXPORTA int EPSON_Fiscal_Dados_Usuario(const char *documento, const char *nome, const char *endereco,
                                             const char *, int)
{
    return codigo(impressora().identificarConsumidor(textoC(documento), textoC(nome), textoC(endereco), false));
}

// The underscore in `codigo_` and `aliquota_` keeps the parameters from hiding the functions of
// those names, which the body calls.
SIMECF_EXPORTA int EPSON_Fiscal_Vender_Item(const char *codigo_, const char *descricao, const char *quantidade,
    int casasQuantidade, const char *unidade, const char *preco, int casasPreco, const char *aliquota_, int)
{
    // venderItem takes the price before the quantity, the reverse of this entry's arguments. The
    // two empty strings are the surcharge and the discount, which this entry does not offer.
    return codigo(impressora().venderItem(textoC(codigo_), textoC(descricao), aliquota(aliquota_),
                                          valor(preco, casasPreco), valor(quantidade, casasQuantidade), QString(),
                                          QString(), textoC(unidade)));
}

SIMECF_EXPORTA int EPSON_Fiscal_Cancelar_Item(const char *item)
{
    return codigo(impressora().cancelarItem(textoC(item)));
}

SIMECF_EXPORTA int EPSON_Obter_Numero_Ultimo_Item(char *numero)
{
    return consulta([&] {
        // The record est().cupom counts only while a coupon is open; otherwise the answer is
        // eleven zeros. Three items give "00000000003".
        escreverC(numero, ecfsim::digitos(est().aberto == Documento::Cupom ? est().cupom.itens.size() : 0, 11));
    });
}

SIMECF_EXPORTA int EPSON_Fiscal_Obter_SubTotal(char *subtotal)
{
    return consulta([&] {
        const ecfsim::Cupom &c = est().cupom;
        escreverC(subtotal, ecfsim::digitos(est().aberto == Documento::Cupom ? c.total() : 0, 14));
    });
}

SIMECF_EXPORTA int EPSON_Fiscal_Desconto_Acrescimo_Subtotal(const char *valor_, int casas, bool desconto, bool percentual)
{
    // Has to come before the first payment: EPSON_Fiscal_Pagamento totals a coupon that is still
    // selling with a zero discount.
    return codigo(impressora().totalizar(desconto ? QStringLiteral("D") : QStringLiteral("A"),
                                         percentual ? QStringLiteral("%") : QStringLiteral("$"), valor(valor_, casas)));
}

// A payment; on a coupon still selling it starts the closing without surcharge or discount.
SIMECF_EXPORTA int EPSON_Fiscal_Pagamento(const char *forma, const char *valor_, int casas, const char *, const char *)
{
    qint64 v = -1;
    // The amount is parsed to two decimals before the printer is touched, so a malformed one
    // neither totals the coupon nor pays.
    if (!ecfsim::lerDecimal(valor(valor_, casas), 2, v))
        return codigo(Falha::Parametro);
    ecfsim::Impressora &imp = impressora();
    // With no coupon open, or one already totalled, the call goes straight to pagar, which gives
    // the answer. A refused totalling returns first, so no payment is tried on it; if pagar
    // refuses afterwards, the totalling is not undone here.
    if (aberto(Documento::Cupom) && est().cupom.fase == ecfsim::Fase::Vendendo)
        if (const Falha f = imp.totalizar(QStringLiteral("D"), QStringLiteral("$"), QStringLiteral("0,00")); f != Falha::Nenhuma)
            return codigo(f);
    return codigo(imp.pagar(textoC(forma), v));
}

// The eight lines of the closing message, kept until the coupon is closed.
namespace {
// Shared by the coupon and the non-fiscal receipt: both message entries write it and both closings
// read it.
QString s_mensagem;
}

SIMECF_EXPORTA int EPSON_Fiscal_Imprimir_Mensagem(const char *l1, const char *l2, const char *l3, const char *l4,
    const char *l5, const char *l6, const char *l7, const char *l8)
{
    QStringList linhas;
    for (const char *l : {l1, l2, l3, l4, l5, l6, l7, l8})
        linhas << textoC(l);
    // Only blank lines at the end are dropped; one in the middle keeps its place. With l1 and l3
    // filled, three lines remain, the second blank.
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    return consulta([&] {
        s_mensagem.clear();
        // There is no line separator: each line fills its own 48 columns, so three lines make 144
        // characters. If all eight are blank the message ends up empty.
        for (const QString &l : linhas)
            s_mensagem += ecfsim::ajustar(l.trimmed(), 48);
    });
}

SIMECF_EXPORTA int EPSON_Fiscal_Fechar_Cupom(bool, bool)
{
    const int r = codigo(impressora().fecharCupom(s_mensagem));
    // Kept on a refusal, so that closing again sends the same message.
    if (r == 0)
        s_mensagem.clear();
    return r;
}

SIMECF_EXPORTA int EPSON_Fiscal_Cancelar_Cupom()
{
    return codigo(impressora().cancelarCupom());
}

// The coupon state: "01" a fiscal coupon is open, "05" a non-fiscal receipt, "00" none.
SIMECF_EXPORTA int EPSON_Obter_Estado_Cupom(char *estado)
{
    return consulta([&] {
        // Also the answer for a bound receipt or a management report, since just two kinds of
        // document are told apart here.
        QString t = QStringLiteral("00");
        if (est().aberto == Documento::Cupom)
            t = QStringLiteral("01");
        else if (est().aberto == Documento::Recebimento)
            t = QStringLiteral("05");
        escreverC(estado, ecfsim::ajustar(t, 58));
    });
}

SIMECF_EXPORTA int EPSON_Impressora_Abrir_Gaveta()
{
    // Drawer and cutter have no state of their own: the empty query only reports whether the
    // printer answers.
    return consulta([] {});
}

SIMECF_EXPORTA int EPSON_Impressora_Cortar_Papel()
{
    return consulta([] {});
}

// ---- day and cash ----

// Opens the fiscal day with its X reading.
SIMECF_EXPORTA int EPSON_RelatorioFiscal_Abrir_Dia()
{
    return codigo(impressora().aberturaDoDia(QString(), QString()));
}

SIMECF_EXPORTA int EPSON_RelatorioFiscal_LeituraX()
{
    return codigo(impressora().leituraX());
}

SIMECF_EXPORTA int EPSON_RelatorioFiscal_RZ(const char *, const char *, int, char *resposta)
{
    const int r = codigo(impressora().reducaoZ());
    // The counter is read after reducaoZ, so it is the value the reduction left; on a refusal
    // `resposta` is not written.
    if (r == 0)
        escreverC(resposta, ecfsim::digitos(est().crz, 6));
    return r;
}

SIMECF_EXPORTA int EPSON_NaoFiscal_Sangria(const char *valor_, int casas)
{
    return codigo(impressora().sangria(valor(valor_, casas)));
}

SIMECF_EXPORTA int EPSON_NaoFiscal_Fundo_Troco(const char *valor_, int casas)
{
    return codigo(impressora().suprimento(valor(valor_, casas), QString()));
}

// Fiscal day record (67): position 65 "1" the day is open, 66 "1" a reduction is pending, 67
// "1" the day was reduced and no new one may open before the next date.
SIMECF_EXPORTA int EPSON_Obter_Dados_Jornada(char *dados)
{
    return consulta([&] {
        ecfsim::Impressora &imp = impressora();
        const bool pendente = imp.reducaoPendente();
        const ecfsim::Reducao *z = imp.ultimaReducao();
        // Needs no open day and a last reduction whose movement date is not yet past. Day 10
        // reduced on day 10 blocks until the clock reads 11; day 10 reduced late, on day 11, does
        // not block day 11. The test of `z` guards the dereference after it.
        const bool reduzido = !est().movimento.isValid() && z && imp.agora().date() <= z->movimento;
        QString d(67, QLatin1Char(' '));
        // Position 65 of the record is index 64. A day with a reduction pending reads "0" here
        // even though its movement date is still valid, so positions 65 and 66 are never both "1".
        d[64] = est().movimento.isValid() && !pendente ? QLatin1Char('1') : QLatin1Char('0');
        d[65] = pendente ? QLatin1Char('1') : QLatin1Char('0');
        d[66] = reduzido ? QLatin1Char('1') : QLatin1Char('0');
        escreverC(dados, d);
    });
}

// ---- non-fiscal documents ----

SIMECF_EXPORTA int EPSON_Config_Totalizador_NaoFiscal(const char *descricao, int *indice)
{
    int livre = 0;
    const int r = consulta([&] {
        // Finds the first blank slot, counted from 1: with slots 1 and 2 named, `livre` is 3. With
        // none free it stays 0, and nomearTotalizador is left to answer for that.
        for (int i = 0; i < ecfsim::kMaxTotalizadores && !livre; ++i)
            if (est().totalizadores[i].trimmed().isEmpty())
                livre = i + 1;
    });
    if (r != 0)
        return r;
    const int n = codigo(impressora().nomearTotalizador(livre, textoC(descricao)));
    // The index is handed back only once the name was accepted; a null `indice` is allowed.
    if (n == 0 && indice)
        *indice = livre;
    return n;
}

// Entries of 34 characters: the index (2) and the name (15) from its third character.
SIMECF_EXPORTA int EPSON_Obter_Tabela_NaoFiscais(char *tabela)
{
    return consulta([&] {
        QString t;
        for (int i = 0; i < 20; ++i)
            if (!est().totalizadores[i].trimmed().isEmpty())
                t += ecfsim::ajustar(ecfsim::digitos(i + 1, 2) + ecfsim::ajustar(est().totalizadores[i], 15), 34);
        // 20 entries of 34 make 680 characters; the record has one more.
        escreverC(tabela, ecfsim::ajustar(t, 681));
    });
}

SIMECF_EXPORTA int EPSON_NaoFiscal_Abrir_Comprovante(const char *cpf, const char *nome, const char *endereco,
                                                    const char *, int)
{
    return codigo(impressora().abrirRecebimento(textoC(cpf), textoC(nome), textoC(endereco)));
}

SIMECF_EXPORTA int EPSON_NaoFiscal_Vender_Item(const char *indice, const char *valor_, int casas)
{
    int i = 0;
    qint64 v = 0;
    if (!ecfsim::lerInteiro(textoC(indice), i) || !ecfsim::lerDecimal(valor(valor_, casas), 2, v))
        return codigo(impressora().registrarRecebimento(0, 0));
    return codigo(impressora().registrarRecebimento(i, v));
}

SIMECF_EXPORTA int EPSON_NaoFiscal_Pagamento(const char *forma, const char *valor_, int casas, const char *, const char *)
{
    qint64 v = -1;
    if (!ecfsim::lerDecimal(valor(valor_, casas), 2, v))
        return codigo(Falha::Parametro);
    // The last receipt's record can be read with no receipt open, so its phase alone is not
    // enough; aberto confirms that it is the current document.
    if (est().ultimoRecebimento.fase == ecfsim::Fase::Vendendo && aberto(Documento::Recebimento))
        if (const Falha f = impressora().totalizarRecebimento(QStringLiteral("D"), QStringLiteral("$"), 0, 0); f != Falha::Nenhuma)
            return codigo(f);
    return codigo(impressora().pagarRecebimento(textoC(forma), v));
}

SIMECF_EXPORTA int EPSON_Fiscal_Imprimir_MensagemEX(const char *mensagem)
{
    // Replaces whatever message was pending and stores the text as given, without the 48-column
    // layout of EPSON_Fiscal_Imprimir_Mensagem.
    return consulta([&] { s_mensagem = textoC(mensagem); });
}

SIMECF_EXPORTA int EPSON_NaoFiscal_Fechar_Comprovante(bool)
{
    const int r = codigo(impressora().fecharRecebimento(s_mensagem));
    // Cleared whatever the result, unlike the coupon's closing: after a refusal the message has to
    // be set again.
    s_mensagem.clear();
    return r;
}

// The amount comes as digits with `casas` decimals; the fourth argument is the number of parcels.
// A call that does not bring them is refused as a bad parameter, as the printer does.
SIMECF_EXPORTA int EPSON_NaoFiscal_Abrir_CCD(const char *forma, const char *valor_, int casas, const char *parcelas)
{
    int n = 0;
    // The null test comes before the text is read. The number of parcels is only checked to be at
    // least 1 and is not passed on, so "1" and "6" open the same document.
    if (casas < 0 || casas > 3 || parcelas == nullptr || !ecfsim::lerInteiro(textoC(parcelas), n) || n < 1)
        return codigo(Falha::Parametro);
    return codigo(impressora().abrirVinculado(textoC(forma), valor(valor_, casas), QString()));
}

SIMECF_EXPORTA int EPSON_NaoFiscal_Imprimir_LinhaEX(const char *linha)
{
    return codigo(impressora().imprimirLinha(textoC(linha)));
}

SIMECF_EXPORTA int EPSON_NaoFiscal_Fechar_CCD(bool)
{
    return codigo(impressora().fecharVinculadoOuRelatorio());
}

// Cancels the last non-fiscal document: the open receipt, or reverses the last bound receipt.
SIMECF_EXPORTA int EPSON_NaoFiscal_Cancelar_Comprovante()
{
    if (aberto(Documento::Recebimento))
        return codigo(impressora().cancelarRecebimento());
    return codigo(impressora().estornarVinculado(QString(), QString(), QString()));
}

// Entries of 21 characters: index (2), name (15), counter (4).
SIMECF_EXPORTA int EPSON_Obter_Tabela_Relatorios_Gerenciais(char *tabela)
{
    return consulta([&] {
        QString t;
        for (int i = 0; i < 20; ++i)
            if (!est().relatorios[i].trimmed().isEmpty())
                t += ecfsim::digitos(i + 1, 2) + ecfsim::ajustar(est().relatorios[i], 15) + ecfsim::digitos(est().cer[i], 4);
        escreverC(tabela, ecfsim::ajustar(t, 422));
    });
}

SIMECF_EXPORTA int EPSON_NaoFiscal_Abrir_Relatorio_Gerencial(const char *indice)
{
    int i = 0;
    // Only text that is not a number is refused here; whether the report exists is for
    // abrirRelatorio to answer.
    if (!ecfsim::lerInteiro(textoC(indice), i))
        return codigo(Falha::Parametro);
    return codigo(impressora().abrirRelatorio(i));
}

// ---- programming ----

SIMECF_EXPORTA int EPSON_Config_Aliquota(const char *aliquota_, bool iss)
{
    return codigo(impressora().programarAliquota(textoC(aliquota_), iss));
}

SIMECF_EXPORTA int EPSON_Config_Relatorio_Gerencial(const char *nome)
{
    int livre = 0;
    // The query's result is not kept: if it does not run, or no slot is free, `livre` is 0 and the
    // caller gets nomearRelatorio's answer to that.
    consulta([&] {
        for (int i = 0; i < ecfsim::kMaxTotalizadores && !livre; ++i)
            if (est().relatorios[i].trimmed().isEmpty())
                livre = i + 1;
    });
    return codigo(impressora().nomearRelatorio(livre, textoC(nome)));
}

SIMECF_EXPORTA int EPSON_Config_Forma_Pagamento(bool vinculado, const char *, const char *nome)
{
    // The middle text argument is not used, and the name and the bound flag go on in the opposite
    // order.
    return codigo(impressora().programarForma(textoC(nome), vinculado));
}

SIMECF_EXPORTA int EPSON_Config_Horario_Verao()
{
    return codigo(impressora().alternarHorarioVerao());
}

// 20 entries of 44 characters, the name (15) from the third character.
SIMECF_EXPORTA int EPSON_Obter_Tabela_Pagamentos(char *tabela)
{
    return consulta([&] {
        QString t;
        for (int i = 0; i < 20; ++i)
            t += ecfsim::ajustar(ecfsim::digitos(i + 1, 2) + ecfsim::ajustar(est().formas.value(i).nome, 15), 44);
        escreverC(tabela, ecfsim::ajustar(t, 882));
    });
}

// Entries of 23 characters: "T" (ICMS) or "S" (ISSQN), the index and the rate's four digits.
SIMECF_EXPORTA int EPSON_Obter_Tabela_Aliquotas(char *tabela)
{
    return consulta([&] {
        QString t;
        for (const ecfsim::Aliquota &a : est().aliquotas)
            t += ecfsim::ajustar((a.iss ? QStringLiteral("S") : QStringLiteral("T")) + QLatin1Char(' ')
                                     + ecfsim::digitos(a.valor, 4), 23);
        escreverC(tabela, ecfsim::ajustar(t, 554));
    });
}
