// Day, cash, non-fiscal documents, management reports and programming of the Elgin driver.
#include "fiscal/ecf/drivers/Untelgin.h"

#include "core/Currency.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/drivers/Untelgin_comum.h"

namespace Untelgin {

using namespace comum;

namespace {

// The entries of a comma-separated list (the last one without its comma), blanks kept.
QStringList entradasLista(QString resto)
{
    // Callers count the entries to find a printer index, so a blank entry in the middle has to
    // keep its place.
    QStringList r;
    // Ends once nothing but blanks remains, so padding behind the last comma adds no entry: "A,
    // ,B" gives "A", " " and "B", while "A,   " gives just "A".
    while (!resto.trimmed().isEmpty()) {
        const int virgula = resto.indexOf(QLatin1Char(','));
        r << (virgula < 0 ? resto : resto.left(virgula));
        resto = virgula < 0 ? QString() : resto.mid(virgula + 1);
    }
    return r;
}

// Every double quote removed; a blank text becomes one blank.
QString textoRelatorio(const QString &sTexto)
{
    // Quotes go before the blank test, so a text made up of quotes alone also ends as one blank.
    QString t = sTexto;
    t.remove(QLatin1Char('"'));
    return t.trimmed().isEmpty() ? QStringLiteral(" ") : t;
}

// Reads the names of the non-fiscal totalisers for both the naming and the search below. The 179
// characters are what nine names of 19 characters take with eight commas between them.
bool totalizadores(const QString &rotulo, QString &buffer)
{
    return lerSaida(rotulo, "Elgin_VerificaTotalizadoresNaoFiscais", 179, QStringLiteral("sTotalizadores"), buffer);
}

} // namespace

// ---- day and cash ----

bool Elg_AberturaDoDia(const QString &sValor, const QString &sForma)
{
    return comando(QStringLiteral("Elg_AberturaDoDia"), "Elgin_AberturaDoDia", {sValor, sForma});
}

bool Elg_ValidarAbrirDiaECF()
{
    // No command is sent: for this driver the check passes without asking the printer.
    return true;
}

bool Elg_DiaAberto(bool &bAberto)
{
    const QString rotulo = QStringLiteral("Elg_DiaAberto");
    int flags = 0;
    const bool ok = lerInteiro(rotulo, "Elgin_LeIndicadores", flags);
    Log(rotulo, QStringLiteral("iFlag = %1").arg(flags));
    // The open day is the bit of value 64: flags of 65 mean open, flags of 1 mean closed.
    if (ok)
        bAberto = flags & 64;
    // Testing ok first keeps a caller's unset bAberto from being read after a failed reading.
    Log(rotulo, QStringLiteral("DiaECFAberto = ") + B(ok && bAberto));
    return Resultado(rotulo, ok);
}

bool Elg_ZPendente(bool &bPendente)
{
    const QString rotulo = QStringLiteral("Elg_ZPendente");
    int flag = 0;
    const bool ok = lerInteiro(rotulo, "Elgin_VerificaZPendente", flag);
    // A flag of exactly 1 means a pending reduction; other values count as none.
    if (ok)
        bPendente = flag == 1;
    Log(rotulo, QStringLiteral("iFlag = %1 Pendente = ").arg(flag) + B(ok && bPendente));
    return Resultado(rotulo, ok);
}

bool Elg_LeituraX()
{
    return comando(QStringLiteral("Elg_LeituraX"), "Elgin_LeituraX");
}

// The date received is not used: the reduction takes the printer's own clock.
bool Elg_ReducaoZ(const QString &)
{
    const QString rotulo = QStringLiteral("Elg_ReducaoZ");
    QString data, hora;
    // The result has to be tested, not the texts, because Elg_DataHoraImpressora may fill them
    // even when the printer refused. They go on with their separators, as in "05/03/24" and
    // "18:30:00".
    if (!Elg_DataHoraImpressora(data, hora))
        return Resultado(rotulo, false);
    return comando(rotulo, "Elgin_ReducaoZ", {data, hora});
}

bool Elg_Sangria(const QString &sValor)
{
    return comando(QStringLiteral("Elg_Sangria"), "Elgin_Sangria", {sValor});
}

// The payment means received is not passed to the library.
bool Elg_Suprimento(const QString &sValor, const QString &)
{
    return comando(QStringLiteral("Elg_Suprimento"), "Elgin_Suprimento", {sValor, QString()});
}

// ---- non-fiscal totalisers and receipts ----

bool Elg_RegistrarTotalizadorNaoFiscal(const QString &sDescricao, int &iIndice)
{
    // Names the first free totaliser. The list is read first, and if that fails iIndice keeps the
    // caller's value.
    const QString rotulo = QStringLiteral("Elg_RegistrarTotalizadorNaoFiscal");
    QString buffer;
    if (!totalizadores(rotulo, buffer))
        return false;
    // Starting at -1 makes slot the index of the entry just read. A blank tail yields no entry, so
    // with eight names the loop ends at 7 and the step after it gives 8, the free slot; an
    // entirely blank list goes from -1 to 0.
    int slot = -1;
    bool livre = false;
    for (const QString &nome : entradasLista(buffer)) {
        ++slot;
        // A blank name marks a slot that can be taken, and the first one wins even if named slots
        // follow.
        if (nome.left(19).trimmed().isEmpty()) {
            livre = true;
            break;
        }
    }
    // a printer with no totaliser yet gives its first slot (the list came back blank)
    if (!livre)
        ++slot;
    iIndice = slot;
    const QString texto = QStringLiteral("Elgin_NomeiaTotalizadorNaoSujeitoIcms( %1, %2 )").arg(slot).arg(Aspas(sDescricao));
    Log(rotulo, texto);
    using TNomeia = int (*)(int, const char *);
    // The slot goes as an integer, which the text-only comando cannot pass, so the binding, the
    // call, the stored code and the judgement are written out here.
    auto f = entrada<TNomeia>("Elgin_NomeiaTotalizadorNaoSujeitoIcms", rotulo);
    const QByteArray d = A(sDescricao);
    iRetornoElgin = f ? f(slot, d.constData()) : 0;
    // Testing f first keeps the 0 stored for a missing entry from being judged as a printer's
    // answer.
    const bool ok = f && Elg_AnalisarRetorno(iRetornoElgin, true);
    // The index was set before the command, so a refusal has to withdraw it.
    if (!ok)
        iIndice = -1;
    return Resultado(rotulo, ok);
}

bool Elg_RetornaIndiceComprovanteNaoFiscal(const QString &sDescricao, QString &sIndice)
{
    const QString rotulo = QStringLiteral("Elg_RetornaIndiceComprovanteNaoFiscal");
    Log(rotulo, QStringLiteral("ECF_RetornaIndiceComprovanteNaoFiscal( ") + Aspas(sDescricao) + QStringLiteral(" )"));
    QString buffer;
    if (!totalizadores(rotulo, buffer))
        return false;
    // Cut to 19 characters, the width of a name in the list, so that a longer description can
    // still match its shortened form. Case and outer blanks do not count.
    const QString procurado = sDescricao.trimmed().toUpper().left(19);
    int contador = -1;
    for (const QString &nome : entradasLista(buffer)) {
        // Blank entries are counted too, which keeps the number equal to the slot: a match on the
        // fourth entry gives 3, returned as "03". The first of two equal names wins.
        ++contador;
        if (nome.trimmed().toUpper() == procurado) {
            sIndice = Untfuncoes::StrZero(QString::number(contador), 2);
            return Resultado(rotulo, true);
        }
    }
    return Resultado(rotulo, false);
}

bool Elg_RecebimentoNaoFiscal(const QString &sCPF, const QString &sNome, const QString &sEndereco,
                              const QString &sIndice, const QString &sMensagem, const QStringList &slValores,
                              const QStringList &slFormas)
{
    const QString rotulo = QStringLiteral("Elg_RecebimentoNaoFiscal");
    // The values are digit texts in cents and Currency's raw unit is a hundredth of a cent, hence
    // the factor 100. "1050" and "250" become 105000 and 25000, add up to 13,00 and are sent as
    // "1300". A text that is no whole number counts as zero.
    Currency total;
    for (const QString &v : slValores)
        total += Currency::fromRaw(v.trimmed().toLongLong() * 100);
    const QString totalTexto = Untfuncoes::ApenasNumerosStr(total.format(QStringLiteral("0.00")));
    // The printer takes the receipt in a fixed order: opening, total under the index, payments,
    // closing. A refused step ends the sequence, and the later commands are not sent.
    if (!comando(rotulo, "Elgin_AbreRecebimentoNaoFiscalMFD", {sCPF, sNome, sEndereco}))
        return false;
    if (!comando(rotulo, "Elgin_EfetuaRecebimentoNaoFiscalMFD", {sIndice, totalTexto}))
        return false;
    // Forms and values run in parallel by position. A form without a value gets an empty text
    // through value(i), while a value without a form still counts in the total above.
    for (int i = 0; i < slFormas.size(); ++i)
        if (!comando(rotulo, "Elgin_EfetuaFormaPagamentoMFD", {slFormas.at(i), slValores.value(i), QStringLiteral("0"), QString()}))
            return false;
    return comando(rotulo, "Elgin_FechaRecebimentoNaoFiscalMFD", {sMensagem}, true,
                   QStringLiteral("Elgin_FechaRecebimentoNaoFiscalMFD ( ") + Aspas(sMensagem) + QStringLiteral(" )"));
}

bool Elg_ComprovanteNFNaoVinculadoAberto()
{
    const QString rotulo = QStringLiteral("Elg_ComprovanteNFNaoVinculadoAberto");
    int flags = 0;
    // The voucher is bit 1 of the extended status and the management report is bit 4 of the same
    // word, so a status of 5 has both set.
    const bool ok = lerInteiro(rotulo, "Elgin_StatusEstendidoMFD", flags);
    Log(rotulo, QStringLiteral("iFlagFiscal = %1").arg(flags));
    return Resultado(rotulo, ok && (flags & 1));
}

bool Elg_AbrirCupomNFV(const QString &sForma, const QString &sValor, const QString &sCOO)
{
    // The payment name is cut to 16 characters, the width in which Elg_RetornarFormasPagtoECF
    // reads the programmed names.
    return comando(QStringLiteral("Elg_AbrirCupomNFV"), "Elgin_AbreComprovanteNaoFiscalVinculado",
                   {sForma.left(16).trimmed(), sValor, sCOO});
}

bool Elg_ImprimirTextoNF(const QString &sTexto)
{
    // A blank line is sent as one blank so that the command still has text to print. Unlike in the
    // management reports, double quotes stay.
    return comando(QStringLiteral("Elg_ImprimirTextoNF"), "Elgin_UsaComprovanteNaoFiscalVinculado",
                   {sTexto.trimmed().isEmpty() ? QStringLiteral(" ") : sTexto});
}

bool Elg_FecharCupomNFV(bool bVerStatus)
{
    const QString rotulo = QStringLiteral("Elg_FecharCupomNFV");
    Log(rotulo, QStringLiteral("VerStatus = ") + B(bVerStatus));
    // One function closes both kinds of document, so the printer is asked which is open. A status
    // that could not be read counts as no report and leads to the voucher's closing.
    const char *funcao = Elg_RelGerencialAberto() ? "Elgin_FechaRelatorioGerencial" : "Elgin_FechaComprovanteNaoFiscalVinculado";
    if (bVerStatus)
        return comando(rotulo, funcao, {}, true, QLatin1String(funcao));
    // Without the status check the code is stored and logged but not judged. The true returned
    // below therefore says nothing about whether the document was closed.
    Log(rotulo, QLatin1String(funcao));
    void *p = Entrada(funcao, rotulo);
    iRetornoElgin = p ? reinterpret_cast<int (*)()>(p)() : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    return Resultado(rotulo, true);
}

bool Elg_EstornarCNFV(const QString &sCPF, const QString &sNome, const QString &sEndereco, bool bExibir)
{
    const QString rotulo = QStringLiteral("Elg_EstornarCNFV");
    // The closing follows only an accepted reversal; bExibir goes to both commands.
    if (!comando(rotulo, "Elgin_EstornoNaoFiscalVinculadoMFD", {sCPF, sNome, sEndereco}, bExibir))
        return false;
    return comando(rotulo, "Elgin_FechaComprovanteNaoFiscalVinculado", {}, bExibir,
                   QStringLiteral("Elgin_FechaComprovanteNaoFiscalVinculado"));
}

// ---- management reports ----

bool Elg_AbrirRelGerencial()
{
    return comando(QStringLiteral("Elg_AbrirRelGerencial"), "Elgin_AbreRelatorioGerencial");
}

bool Elg_MFD_AbrirRelGerencial(const QString &sNome)
{
    const QString rotulo = QStringLiteral("Elg_MFD_AbrirRelGerencial");
    const QString indiceRotulo = QStringLiteral("Elg_ObterIndiceRelGerencial");
    using TNome = int (*)(const char *, char *);
    // The opening command wants an index, so the printer's names are searched from 1 to 19. Index
    // 0 stands for not found, and the loop stops at the first match.
    int indice = 0;
    for (int i = 1; i <= 19 && !indice; ++i) {
        // A fresh blank buffer for each index keeps a name read earlier from matching a slot whose
        // call wrote nothing.
        QByteArray buf(30, ' ');
        buf.append('\0');
        Log(indiceRotulo, QStringLiteral("Elgin_LeNomeRelatorioGerencial( %1, %2 )").arg(i).arg(Aspas(Buffer(buf))));
        auto f = entrada<TNome>("Elgin_LeNomeRelatorioGerencial", indiceRotulo);
        if (!f)
            break;
        const QByteArray n = QByteArray::number(i);
        iRetornoElgin = f(n.constData(), buf.data());
        Log(indiceRotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
        // The code is logged but not judged, so the name alone decides. The printer's padding is
        // trimmed and sNome is not, so it must come without outer blanks.
        if (Buffer(buf).trimmed().toUpper() == sNome.toUpper())
            indice = i;
    }
    // Also reached when the library lacks the name-reading entry, so the message can appear
    // although the names were not read.
    if (!indice) {
        Resultado(indiceRotulo, false);
        Liberar();
        CaixaAviso(QStringLiteral("Relatório Gerencial: ") + sNome + QStringLiteral(" não cadastrado no ECF."));
        return false;
    }
    Log(indiceRotulo, QStringLiteral("Indice = %1").arg(indice));
    Resultado(indiceRotulo, true);
    return comando(rotulo, "Elgin_AbreRelatorioGerencialMFD", {Untfuncoes::StrZero(QString::number(indice), 2)});
}

bool Elg_RelGerencial(const QString &sTexto)
{
    return comando(QStringLiteral("Elg_RelGerencial"), "Elgin_RelatorioGerencial", {textoRelatorio(sTexto)});
}

bool Elg_ImprTextoRelGerencial(const QString &sTexto)
{
    return Elg_RelGerencial(sTexto);
}

bool Elg_RelGerencialAberto()
{
    const QString rotulo = QStringLiteral("Elg_RelGerencialAberto");
    int flags = 0;
    // The last argument turns the judgement off, because this is a state query that
    // Elg_FecharCupomNFV makes before closing.
    const bool ok = lerInteiro(rotulo, "Elgin_StatusEstendidoMFD", flags, false);
    Log(rotulo, QStringLiteral("iFlagFiscal = %1").arg(flags));
    return ok && (flags & 4);
}

// ---- programming ----

bool Elg_ProgramarAliquota(const QString &sAliquota)
{
    const QString rotulo = QStringLiteral("Elg_ProgramarAliquota");
    Log(rotulo, QStringLiteral("Elgin_ProgramaAliquota( ") + sAliquota + QStringLiteral(", 0 )"));
    using TAliq = int (*)(const char *, int);
    // Called by hand because the second argument is an integer.
    auto f = entrada<TAliq>("Elgin_ProgramaAliquota", rotulo);
    const QByteArray a = A(sAliquota);
    iRetornoElgin = f ? f(a.constData(), 0) : 0;
    const bool ok = f && Elg_AnalisarRetorno(iRetornoElgin, true);
    return Resultado(QStringLiteral("Elgin_ProgramarAliquota"), ok);
}

bool Elg_ProgramarRelatorioGerencial(const QString &sIndice, const QString &sNome)
{
    const QString rotulo = QStringLiteral("Elg_ProgramarRelatorioGerencial");
    Log(rotulo, QStringLiteral("Elgin_NomeiaRelatorioGerencialMFD( ") + sNome + QStringLiteral(" )"));
    bool chamou = false;
    iRetornoElgin = ChamarTextos(Entrada("Elgin_NomeiaRelatorioGerencialMFD", rotulo), {sIndice, sNome}, chamou);
    // chamou is tested first so that a code is judged only if the entry was really called.
    return Resultado(QStringLiteral("Elgin_NomeiaRelatorioGerencialMFD"), chamou && Elg_AnalisarRetorno(iRetornoElgin, true));
}

bool Elg_ProgramarFormaPagamento(const QString &sNome, const QString &sVinculado)
{
    const QString rotulo = QStringLiteral("Elg_ProgramarFormaPagamento");
    Log(rotulo, QStringLiteral("Elgin_ProgramaFormaPagamentoMFD( ") + sNome + QStringLiteral(" , ") + sVinculado + QStringLiteral(" )"));
    bool chamou = false;
    iRetornoElgin = ChamarTextos(Entrada("Elgin_ProgramaFormaPagamentoMFD", rotulo), {sNome, sVinculado}, chamou);
    return Resultado(QStringLiteral("Elgin_ProgramaFormaPagamentoMFD"), chamou && Elg_AnalisarRetorno(iRetornoElgin, true));
}

bool Elg_ProgramarHorarioVerao()
{
    return comando(QStringLiteral("Elg_ProgramarHorarioVerao"), "Elgin_ProgramaHorarioVerao");
}

bool Elg_ProgramarArredondamento(bool bExibir)
{
    return comando(QStringLiteral("Elg_ProgramarArredondamento"), "Elgin_ProgramaArredondamento", {}, bExibir);
}

bool Elg_ProgramarTruncamento(bool bExibir)
{
    return comando(QStringLiteral("Elg_ProgramarTruncamento"), "Elgin_ProgramaTruncamento", {}, bExibir);
}

bool Elg_RetornarFormasPagtoECF(QString &sFormas)
{
    const QString rotulo = QStringLiteral("Elg_RetornarFormasPagtoECF");
    QString buffer;
    // Cleared before the reading, so a failure leaves an empty list and not the caller's old text.
    sFormas.clear();
    if (!lerSaida(rotulo, "Elgin_VerificaFormasPagamento", 3016, QStringLiteral("sInformacao"), buffer))
        return false;
    for (const QString &entrada : entradasLista(buffer)) {
        const QString nome = entrada.left(16).trimmed();
        const QString maiusculo = nome.toUpper();
        // The amount received and the change are listed among the forms but are not means of
        // payment. Blank slots are skipped as well.
        if (nome.isEmpty() || maiusculo == QLatin1String("VALOR RECEBIDO") || maiusculo == QLatin1String("TROCO"))
            continue;
        // A comma follows each name, the last included: "Dinheiro", "TROCO" and "Cartao" give
        // "Dinheiro,Cartao,".
        sFormas += nome + QLatin1Char(',');
    }
    Log(rotulo, QStringLiteral("Formas = ") + sFormas);
    return true;
}

bool Elg_RetornarAliquotas(QString &sAliquotas)
{
    const QString rotulo = QStringLiteral("Elg_RetornarAliquotas");
    // The list is handed over as read, without trimming, and a failed reading leaves sAliquotas as
    // it was.
    const bool ok = lerSaida(rotulo, "Elgin_RetornoAliquotas", 79, QStringLiteral("Aliquotas"), sAliquotas);
    return ok;
}

} // namespace Untelgin
