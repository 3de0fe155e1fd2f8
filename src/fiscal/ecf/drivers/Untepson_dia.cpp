// Day, cash, non-fiscal documents, management reports and programming of the Epson driver.
#include "fiscal/ecf/drivers/Untepson.h"

#include "core/Currency.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/drivers/Untepson_comum.h"


namespace Untepson {

using namespace comum;

namespace {

// The fiscal day record (67); empty when refused.
bool jornada(QString &registro)
{
    // The three flags that the day functions below test sit at 64, 65 and 66, the last characters
    // of the record, so a width under 67 would cut them off.
    return ler(QStringLiteral("Eps_Jornada"), "EPSON_Obter_Dados_Jornada", 67, registro);
}

// A text amount read as Brazilian money ("150,00", "12,5").
Currency valorTexto(const QString &s)
{
    bool ok = false;
    const Currency v = Currency::fromString(s.trimmed(), &ok);
    // Text that does not parse counts as zero instead of failing, so Eps_AberturaDoDia treats it
    // like an opening without a change fund.
    return ok ? v : Currency();
}

// A table read in entries of `largura` characters while the rest is not blank.
QStringList entradas(const QString &tabela, int largura)
{
    QStringList r;
    // Blankness is tested on the whole rest of the table, not on one entry, so a blank entry
    // between two filled ones is kept and the walk goes on. A rest that is not blank but shorter
    // than `largura` comes out as a short entry.
    for (int i = 0; i < tabela.size() && !tabela.mid(i).trimmed().isEmpty(); i += largura)
        r << tabela.mid(i, largura);
    return r;
}

// Common path of the cash withdrawal and the cash supply: the adjusted text and iCasas go to the
// library as two arguments. When the entry is missing nothing is called and iRetornoEpson still
// holds the code of the call before it.
bool valorCasas(const QString &rotulo, const char *funcao, const QString &sValor, int iCasas)
{
    const QString valor = AjustarValorNumerico(sValor);
    Log(rotulo, QLatin1String(funcao) + QStringLiteral("( ") + valor + QStringLiteral(", ") + QString::number(iCasas) + QStringLiteral(")"));
    using T = int (*)(const char *, int);
    auto f = entrada<T>(funcao, rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const QByteArray v = A(valor);
    iRetornoEpson = f(v.constData(), iCasas);
    return Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true));
}

} // namespace

// ---- day and cash ----

bool Eps_AberturaDoDia(const QString &sValor, const QString &)
{
    const QString rotulo = QStringLiteral("Eps_AberturaDoDia");
    // The day is opened and judged by itself first; a refusal ends here, before any change fund is
    // sent.
    if (!comando(rotulo, "EPSON_RelatorioFiscal_Abrir_Dia"))
        return false;
    // Blank, zero, negative and unreadable amounts end here with true: the day is open and there
    // is no fund to register.
    if (sValor.trimmed().isEmpty() || valorTexto(sValor) <= Currency())
        return true;
    // The change fund of the opening goes straight to the library, unlogged (the cash supply
    // logs its own call).
    auto f = entrada<int (*)(const char *, int)>("EPSON_NaoFiscal_Fundo_Troco", rotulo);
    // From here on false speaks of the change fund alone, since the day was already opened above.
    if (!f)
        return false;
    // Formatting pins the amount to two places, which the fixed 2 in the call relies on: "12,5" is
    // read as 12.5 and becomes "12,50" before the adjustment.
    const QByteArray v = A(AjustarValorNumerico(valorTexto(sValor).format(QStringLiteral("0.00"))));
    iRetornoEpson = f(v.constData(), 2);
    return Eps_AnalisarRetorno(iRetornoEpson, true);
}

// Opens the day only when the record shows it closed and free to open. True also covers the cases
// where nothing had to be done, so it does not prove that an opening was sent.
bool Eps_ValidarAbrirDiaECF()
{
    QString r;
    if (!jornada(r))
        return false;
    // Anything but "0" at 64, a blank included, counts as a day that needs no opening.
    if (r.mid(64, 1) != QLatin1String("0"))
        return true;
    if (r.mid(66, 1) == QLatin1String("1"))
        return true;
    // The zero amount makes Eps_AberturaDoDia return before its change fund step, so only the day
    // is opened.
    return Eps_AberturaDoDia(QStringLiteral("0,00"), QString());
}

bool Eps_DiaAberto(bool &bAberto)
{
    QString r;
    if (!jornada(r))
        return false;
    // Both flags must agree: a day that is open but has its Z pending ("1" at 64, "1" at 65) is
    // answered as not open. A failed reading leaves bAberto as the caller had it.
    bAberto = r.mid(64, 1) == QLatin1String("1") && r.mid(65, 1) == QLatin1String("0");
    return true;
}

bool Eps_ZPendente(bool &bPendente)
{
    QString r;
    if (!jornada(r))
        return false;
    bPendente = r.mid(65, 1) == QLatin1String("1");
    return true;
}

bool Eps_LeituraX()
{
    return comando(QStringLiteral("Eps_LeituraX"), "EPSON_RelatorioFiscal_LeituraX", {}, true,
                   QStringLiteral("EPSON_RelatorioFiscal_LeituraX( )"));
}

// The date received is not used: the printer reduces its own fiscal day.
bool Eps_ReducaoZ(const QString &)
{
    const QString rotulo = QStringLiteral("Eps_ReducaoZ");
    // Six characters for the answer plus a terminator. The library writes into it, but the outcome
    // rests on the return code alone.
    QByteArray resposta(6, '\0');
    resposta.append('\0');
    Log(rotulo, QStringLiteral("EPSON_RelatorioFiscal_RZ( , , 2, ") + Buffer(resposta) + QStringLiteral(")"));
    using T = int (*)(const char *, const char *, int, char *);
    auto f = entrada<T>("EPSON_RelatorioFiscal_RZ", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoEpson = f("", "", 2, resposta.data());
    return Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true));
}

bool Eps_Sangria(const QString &sValor, int iCasas)
{
    return valorCasas(QStringLiteral("Eps_Sangria"), "EPSON_NaoFiscal_Sangria", sValor, iCasas);
}

bool Eps_Suprimento(const QString &sValor, int iCasas)
{
    // The opening's change fund uses this same library entry. Here the text and the decimals come
    // from the caller, while the opening formats to two places and passes 2 itself.
    return valorCasas(QStringLiteral("Eps_Suprimento"), "EPSON_NaoFiscal_Fundo_Troco", sValor, iCasas);
}

// ---- non-fiscal documents ----

bool Eps_RegistrarTotalizadorNaoFiscal(const QString &sDescricao, int &iIndice)
{
    const QString rotulo = QStringLiteral("Eps_RegistrarTotalizadorNaoFiscal");
    Log(rotulo, QStringLiteral("EPSON_Config_Totalizador_NaoFiscal( ") + Q(sDescricao) + QStringLiteral(", %1)").arg(iIndice));
    // Reset after the log line, which still shows the value received, and before the first exit,
    // so a caller finds -1 after a failure.
    iIndice = -1;
    using T = int (*)(const char *, int *);
    auto f = entrada<T>("EPSON_Config_Totalizador_NaoFiscal", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    // The library writes into a local, so an index left behind by a refused call does not reach
    // the caller.
    int indice = -1;
    const QByteArray d = A(sDescricao);
    iRetornoEpson = f(d.constData(), &indice);
    const bool ok = Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true));
    if (ok) {
        iIndice = indice;
        Log(rotulo, QStringLiteral("Indice = %1").arg(iIndice));
    }
    return ok;
}

// Looks the description up in a table of 20 entries of 34 characters (680 of the 681 read): two
// for the index, then 15 for the name. The name is trimmed but sDescricao is not, so it must come
// without outer spaces, in the same case and within 15 characters. sIndice changes only on a
// match.
bool Eps_RetornaIndiceComprovanteNaoFiscal(const QString &sDescricao, QString &sIndice)
{
    const QString rotulo = QStringLiteral("Eps_RetornaIndiceComprovanteNaoFiscal");
    Log(rotulo, QStringLiteral("EPSON_Obter_Tabela_NaoFiscais( ") + Q(sDescricao) + QStringLiteral(" )"));
    QString tabela;
    if (!ler(rotulo, "EPSON_Obter_Tabela_NaoFiscais", 681, tabela))
        return Resultado(rotulo, false);
    for (const QString &e : entradas(tabela, 34))
        if (e.mid(2, 15).trimmed() == sDescricao) {
            sIndice = e.left(2);
            return Resultado(rotulo, true);
        }
    return Resultado(rotulo, false);
}

bool Eps_RecebimentoNaoFiscal(const QString &sCPF, const QString &sNome, const QString &sEndereco,
                              const QString &sIndice, const QString &sMensagem, const QStringList &slValores,
                              const QStringList &slFormas)
{
    const QString rotulo = QStringLiteral("Eps_RecebimentoNaoFiscal");
    Currency total;
    // The values are texts of whole cents, and the raw unit of Currency is a ten-thousandth:
    // "1500" becomes 150000 raw, which is 15,00. A text that is not a whole number adds zero.
    for (const QString &v : slValores)
        total += Currency::fromRaw(v.trimmed().toLongLong() * 100);
    // The total goes as 11 digits without a separator: 15,00 becomes "00000001500".
    const QString totalTexto = Untfuncoes::ApenasNumerosStr(total.format(QStringLiteral("0.00"))).rightJustified(11, QLatin1Char('0'));
    using TAbre = int (*)(const char *, const char *, const char *, const char *, int);
    Log(rotulo, QStringLiteral("EPSON_NaoFiscal_Abrir_Comprovante( ") + Q(sCPF) + QStringLiteral(", ") + Q(sNome)
                    + QStringLiteral(", ") + Q(sEndereco) + QStringLiteral(", '', 2)"));
    auto abre = entrada<TAbre>("EPSON_NaoFiscal_Abrir_Comprovante", rotulo);
    if (!abre)
        return Resultado(rotulo, false);
    const QByteArray c = A(sCPF), n = A(sNome), e = A(sEndereco);
    iRetornoEpson = abre(c.constData(), n.constData(), e.constData(), "", 2);
    // The receipt runs in fixed steps: open, one item with the whole total, the payments, the
    // message, the closing. A refused step ends the function without sending a cancel;
    // Eps_EstornarCNFV is the function that sends one.
    if (!Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true)))
        return false;
    using TItem = int (*)(const char *, const char *, int);
    Log(rotulo, ChamadaEpson("EPSON_NaoFiscal_Vender_Item", {sIndice, totalTexto, QStringLiteral("2")}));
    auto item = entrada<TItem>("EPSON_NaoFiscal_Vender_Item", rotulo);
    if (!item)
        return Resultado(rotulo, false);
    const QByteArray i = A(sIndice), t = A(totalTexto);
    iRetornoEpson = item(i.constData(), t.constData(), 2);
    if (!Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true)))
        return false;
    using TPag = int (*)(const char *, const char *, int, const char *, const char *);
    // Bound once for all the payments, but tested inside the loop, so with no payment form a
    // missing entry does not stop the receipt.
    auto pag = entrada<TPag>("EPSON_NaoFiscal_Pagamento", rotulo);
    for (int k = 0; k < slFormas.size(); ++k) {
        // slFormas sets the number of payments. QStringList::value answers an empty text past the
        // end, so a shorter slValores sends an empty amount instead of reading out of range.
        Log(rotulo, ChamadaEpson("EPSON_NaoFiscal_Pagamento", {slFormas.at(k), slValores.value(k), QStringLiteral("2"), QString(), QString()}));
        if (!pag)
            return Resultado(rotulo, false);
        const QByteArray fo = A(slFormas.at(k)), v = A(slValores.value(k));
        iRetornoEpson = pag(fo.constData(), v.constData(), 2, "", "");
        if (!Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true)))
            return false;
    }
    if (!comando(rotulo, "EPSON_Fiscal_Imprimir_MensagemEX", {sMensagem}, true,
                 QStringLiteral("EPSON_Fiscal_Imprimir_MensagemEx ( ") + Q(sMensagem) + QStringLiteral(" )")))
        return false;
    Log(rotulo, QStringLiteral("EPSON_NaoFiscal_Fechar_Comprovante ( TRUE )"));
    auto fecha = entrada<int (*)(bool)>("EPSON_NaoFiscal_Fechar_Comprovante", rotulo);
    if (!fecha)
        return Resultado(rotulo, false);
    iRetornoEpson = fecha(true);
    return Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true));
}

bool Eps_ComprovanteNFNaoVinculadoAberto()
{
    QString estado;
    // A failed reading gives the same false as a receipt that is not open, so false alone does not
    // tell the two apart.
    return ler(QStringLiteral("Eps_ComprovanteNFNaoVinculadoAberto"), "EPSON_Obter_Estado_Cupom", 58, estado)
        && estado.left(2) == QLatin1String("05");
}

bool Eps_AbrirCupomNFV(const QString &sForma, const QString &sValor)
{
    // The comma is dropped and the 2 in the call puts the decimals back: "150,00" goes as "15000".
    // A blank amount goes as zero.
    const QString valor = (sValor.trimmed().isEmpty() ? Currency() : valorTexto(sValor)).format(QStringLiteral("#########0.00")).remove(QLatin1Char(','));
    // The entry takes (form, amount, decimals, copies): the decimals and the "1" are typed here,
    // never passed as texts.
    using T = int (*)(const char *, const char *, int, const char *);
    auto f = entrada<T>("EPSON_NaoFiscal_Abrir_CCD", QStringLiteral("Eps_AbrirCupomNFV"));
    if (!f)
        return false;
    // The name is cut to 14 characters before trimming, so leading spaces count toward the 14.
    const QByteArray fo = A(sForma.left(14).trimmed()), v = A(valor);
    iRetornoEpson = f(fo.constData(), v.constData(), 2, "1");
    return Eps_AnalisarRetorno(iRetornoEpson, true);
}

bool Eps_ImprimirTextoNF(const QString &sTexto)
{
    // A blank text goes as one space, so the library does not get an empty line. Other texts go
    // untrimmed, which keeps any spaces used for alignment.
    return comando(QStringLiteral("Eps_ImprimirTextoNF"), "EPSON_NaoFiscal_Imprimir_LinhaEX",
                   {sTexto.trimmed().isEmpty() ? QStringLiteral(" ") : sTexto});
}

bool Eps_FecharCupomNFV(bool bVerStatus)
{
    auto f = entrada<int (*)(bool)>("EPSON_NaoFiscal_Fechar_CCD", QStringLiteral("Eps_FecharCupomNFV"));
    if (!f)
        return false;
    iRetornoEpson = f(true);
    // Without bVerStatus the code is not judged and true means only that the call was made; the
    // code stays in iRetornoEpson for the caller.
    return bVerStatus ? Eps_AnalisarRetorno(iRetornoEpson, true) : true;
}

bool Eps_EstornarCNFV(bool bExibir)
{
    return comando(QStringLiteral("Eps_EstornarCNFV"), "EPSON_NaoFiscal_Cancelar_Comprovante", {}, bExibir);
}

// ---- management reports ----

bool Eps_MFD_AbrirRelGerencial(const QString &sNome)
{
    const QString rotulo = QStringLiteral("Eps_MFD_AbrirRelGerencial");
    // Index used for a blank name, and also when the table is read but holds no entry of that
    // name.
    QString indice = QStringLiteral("1");
    if (!sNome.trimmed().isEmpty()) {
        QString tabela;
        if (ler(rotulo, "EPSON_Obter_Tabela_Relatorios_Gerenciais", 422, tabela)) {
            // Entries are 21 characters wide with the name at offset 2, so p runs 2, 23, 44 and
            // the index sits two places before each name. The 422 characters cover 20 entries.
            for (int p = 2; p < tabela.size(); p += 21)
                if (tabela.mid(p, 15).trimmed() == sNome.trimmed()) {
                    indice = tabela.mid(p - 2, 2);
                    break;
                }
        } else {
            indice.clear(); // the table's error was told; the printer judges the empty index
        }
    }
    return comando(rotulo, "EPSON_NaoFiscal_Abrir_Relatorio_Gerencial", {indice});
}

bool Eps_ImprTextoRelGerencial(const QString &sTexto)
{
    return comando(QStringLiteral("Eps_ImprTextoRelGerencial"), "EPSON_NaoFiscal_Imprimir_LinhaEX",
                   {sTexto.trimmed().isEmpty() ? QStringLiteral(" ") : sTexto});
}

// ---- programming ----

bool Eps_ProgramarAliquota(const QString &sAliquota)
{
    const QString rotulo = QStringLiteral("Eps_ProgramarAliquota");
    Log(rotulo, QStringLiteral("EPSON_Config_Aliquota( ") + sAliquota + QStringLiteral(" False )"));
    auto f = entrada<int (*)(const char *, bool)>("EPSON_Config_Aliquota", rotulo);
    const QByteArray a = A(sAliquota);
    // A missing entry stores 1, so that an older code does not stay in iRetornoEpson.
    iRetornoEpson = f ? f(a.constData(), false) : 1;
    // The test of f comes first, so the analysis does not run on a call that was never made.
    return Resultado(QStringLiteral("EPSON_Config_Aliquota"), f && Eps_AnalisarRetorno(iRetornoEpson, true));
}

bool Eps_ProgramarRelatorioGerencial(const QString &sNome)
{
    const QString rotulo = QStringLiteral("Eps_ProgramarRelatorioGerencial");
    Log(rotulo, ChamadaEpson("EPSON_Config_Relatorio_Gerencial", {sNome}));
    bool chamou = false;
    // chamou starts false and guards the analysis below, so the code is judged only when
    // ChamarTextos reports that the call took place.
    iRetornoEpson = ChamarTextos(Entrada("EPSON_Config_Relatorio_Gerencial", rotulo), {sNome}, chamou);
    return Resultado(QStringLiteral("EPSON_Config_Relatorio_Gerencial"), chamou && Eps_AnalisarRetorno(iRetornoEpson, true));
}

bool Eps_ProgramarFormaPagamento(const QString &sNome, const QString &sNumero, const QString &sVinculado)
{
    const QString rotulo = QStringLiteral("Eps_ProgramarFormaPagamento");
    // Only the exact text "1" means linked; a blank, "S" or " 1" goes as false. The log shows the
    // text as received.
    const bool vinculado = sVinculado == QLatin1String("1");
    const QString numero = Untfuncoes::StrZero(sNumero, 2);
    Log(rotulo, QStringLiteral("EPSON_Config_Forma_Pagamento( ") + sVinculado + QStringLiteral(" , ") + numero
                    + QStringLiteral(" , ") + sNome + QStringLiteral(")"));
    auto f = entrada<int (*)(bool, const char *, const char *)>("EPSON_Config_Forma_Pagamento", rotulo);
    const QByteArray n = A(numero), no = A(sNome);
    iRetornoEpson = f ? f(vinculado, n.constData(), no.constData()) : 1;
    return Resultado(rotulo, f && Eps_AnalisarRetorno(iRetornoEpson, true));
}

bool Eps_ProgramarHorarioVerao()
{
    return comando(QStringLiteral("Eps_ProgramarHorarioVerao"), "EPSON_Config_Horario_Verao");
}

bool Eps_RetornarFormasPagtoECF(QString &sFormas)
{
    QString tabela;
    if (!ler(QStringLiteral("Eps_RetornarFormasPagtoECF"), "EPSON_Obter_Tabela_Pagamentos", 882, tabela))
        return false;
    sFormas.clear();
    // All 20 slots are written, blank ones as nothing before their comma, so the place in the list
    // equals the place in the table. The text therefore ends in a comma.
    for (int i = 0; i < 20; ++i)
        sFormas += tabela.mid(i * 44 + 2, 15).trimmed() + QLatin1Char(',');
    return true;
}

bool Eps_RetornarAliquotas(QString &sAliquotas)
{
    QString tabela;
    if (!ler(QStringLiteral("Eps_RetornarAliquotas"), "EPSON_Obter_Tabela_Aliquotas", 554, tabela))
        return false;
    sAliquotas.clear();
    // Stops at the first entry that does not begin with "T", so the list covers the leading run of
    // such entries only. Four characters from offset 2 are the rate: two entries with 1800 and
    // 1200 give "1800,1200".
    for (int i = 0; i < 24 && tabela.mid(i * 23, 1) == QLatin1String("T"); ++i)
        sAliquotas += tabela.mid(i * 23 + 2, 4) + QLatin1Char(',');
    // Takes off the last comma; on an empty list there is nothing to cut and the text stays empty.
    sAliquotas.chop(1);
    return true;
}

} // namespace Untepson
