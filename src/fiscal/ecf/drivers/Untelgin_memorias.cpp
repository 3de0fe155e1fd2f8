// Readings, downloads, legal files, clock, identity and counters of the Elgin driver.
#include "fiscal/ecf/drivers/Untelgin.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/drivers/Untelgin_comum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace Untelgin {

using namespace comum;

namespace {

QString tipoLeitura(bool bCompleta)
{
    return bCompleta ? QStringLiteral("c") : QStringLiteral("s");
}

QString pastaRetorno()
{
    return Elg_PathRetorno();
}

// After a reading into a file: "impressao.txt" of the answer folder becomes the file.
void moverImpressao(const QString &sNomeArquivo)
{
    // A missing impressao.txt is passed over without an error. A true from leituraSerial thus
    // means that the printer accepted the reading, not that sNomeArquivo exists.
    const QString impressao = QDir(pastaRetorno()).filePath(QStringLiteral("impressao.txt"));
    if (QFileInfo::exists(impressao))
        Mover(impressao, sNomeArquivo);
}

bool leituraSerial(const QString &rotulo, const char *funcao, const QString &sInicio, const QString &sFim,
                   const QString &sNomeArquivo, bool bCompleta)
{
    Log(rotulo, QStringLiteral("NomeArquivo = ") + sNomeArquivo + QStringLiteral(" Completa = ") + B(bCompleta));
    const QStringList args = {sInicio, sFim, tipoLeitura(bCompleta)};
    // The logged call carries the same function name for readings by date and by reduction; rotulo
    // tells them apart in the log.
    const bool ok = comando(rotulo, funcao, args, true, ChamadaElgin("ECF_LeituraMemoriaFiscalSerialData", args));
    // Moved only after success, so a refused reading does not hand over an impressao.txt left by
    // an earlier one.
    if (ok)
        moverImpressao(sNomeArquivo);
    return ok;
}

// A counter read into blanks, trimmed on success.
bool contador(const QString &rotulo, const char *funcao, int largura, const QString &nome, QString &valor)
{
    // lerSaida leaves valor alone on failure, so the caller's old text survives untrimmed.
    const bool ok = lerSaida(rotulo, funcao, largura, nome, valor);
    if (ok)
        valor = valor.trimmed();
    return ok;
}

// A number without its leading zeros.
QString semZeros(const QString &s)
{
    // "0012" gives "12" and "0000" gives "0". A text that is no number comes back trimmed instead
    // of turning into 0.
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : s.trimmed();
}

// Reads a date and a time in one call. With separarSempre the outputs are filled from the buffers
// even if the printer refused; without it a refusal leaves them alone. A missing entry leaves them
// alone in both cases.
bool lerDataHora(const QString &rotulo, const char *funcao, QString &sData, QString &sHora, const QString &rotuloData,
                 const QString &rotuloHora, bool separarSempre)
{
    // Six characters plus a terminator each. The library gets bare pointers without a size, so the
    // buffers themselves must be large enough for its answer.
    QByteArray d(6, ' '), h(6, ' ');
    d.append('\0');
    h.append('\0');
    Log(rotulo, ChamadaElgin(funcao, {Buffer(d), Buffer(h)}));
    auto f = entrada<TSaida2>(funcao, rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(d.data(), h.data());
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, true);
    Log(rotulo, rotuloData + Buffer(d) + rotuloHora + Buffer(h));
    if (ok || separarSempre) {
        // "050324" becomes "05/03/24" and "183000" becomes "18:30:00".
        sData = Separar(Buffer(d), QLatin1Char('/'));
        sHora = Separar(Buffer(h), QLatin1Char(':'));
    }
    return Resultado(rotulo, ok);
}

// Cents of a fixed-width field as "123,45".
QString centavos(const QString &campo)
{
    // Raw currency has four decimals, hence the factor 100: "00000000012345" gives 12345, then
    // 1234500 raw, shown as "123,45". A blank or unreadable field counts as zero.
    bool ok = false;
    const qint64 c = campo.trimmed().toLongLong(&ok);
    return Currency::fromRaw((ok ? c : 0) * 100).format(QStringLiteral("0.00"));
}

// The binary download of both memories under the file's name with `extensao`.
bool binario(const QString &rotulo, const QString &sNomeArquivo, const QString &extensao, const char *nomeLog)
{
    // DownloadBinario works out the destination and hands it to this lambda, which does the
    // library call. Both kinds of download call the same entry; nomeLog changes the log text and
    // extensao the file name.
    return DownloadBinario(kTag, rotulo, sNomeArquivo, extensao, [&](const QString &destino) {
        // Taken from the identity data and not asked of the printer, so it must have been filled
        // before a download. Elg_ArquivoMFD reads the number from the printer instead.
        const QString serie = MDIdentity->sNumeroSerieECF;
        Log(rotulo, QLatin1String(nomeLog) + QStringLiteral("( ") + Aspas(destino) + QStringLiteral(", ") + Aspas(serie)
                        + QStringLiteral(", True )"));
        using TBin = int (*)(const char *, const char *, bool);
        auto f = entrada<TBin>("Elgin_LeMemoriasBinario", rotulo);
        if (!f)
            return Resultado(rotulo, false);
        // The path is converted with the file system's encoding, the serial number with the
        // conversion used for the driver's other texts.
        const QByteArray a = QFile::encodeName(destino), s = A(serie);
        iRetornoElgin = f(a.constData(), s.constData(), true);
        return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, true));
    });
}

} // namespace

// ---- fiscal-memory readings ----

bool Elg_LeituraMFData(const QString &sInicio, const QString &sFim, bool bCompleta)
{
    const QString rotulo = QStringLiteral("Elg_LeituraMFData");
    Log(rotulo, QStringLiteral("Completa = ") + B(bCompleta));
    return comando(rotulo, "Elgin_LeituraMemoriaFiscalData", {sInicio, sFim, tipoLeitura(bCompleta)});
}

bool Elg_LeituraMFReducao(const QString &sInicio, const QString &sFim, bool bCompleta)
{
    // Reduction numbers are sent with four digits: "12" goes out as "0012".
    return comando(QStringLiteral("Elg_LeituraMFReducao"), "Elgin_LeituraMemoriaFiscalReducao",
                   {Untfuncoes::StrZero(sInicio, 4), Untfuncoes::StrZero(sFim, 4), tipoLeitura(bCompleta)});
}

bool Elg_LeituraMFDataSerial(const QString &sInicio, const QString &sFim, const QString &sNomeArquivo, bool bCompleta)
{
    return leituraSerial(QStringLiteral("Elg_LeituraMFDataSerial"), "Elgin_LeituraMemoriaFiscalSerialData", sInicio, sFim,
                         sNomeArquivo, bCompleta);
}

bool Elg_LeituraMFReducaoSerial(const QString &sInicio, const QString &sFim, const QString &sNomeArquivo, bool bCompleta)
{
    return leituraSerial(QStringLiteral("Elg_LeituraMFReducaoSerial"), "Elgin_LeituraMemoriaFiscalSerialReducao",
                         Untfuncoes::StrZero(sInicio, 4), Untfuncoes::StrZero(sFim, 4), sNomeArquivo, bCompleta);
}

// ---- downloads and legal files ----

bool Elg_DownloadMFD(const QString &sNomeArquivo, const QString &sTipo, const QString &sInicio, const QString &sFim)
{
    const QString rotulo = QStringLiteral("Elg_DownloadMFD");
    Log(rotulo, QStringLiteral("NomeArquivo = ") + sNomeArquivo);
    // Working copies, since the range is reshaped for the library while the parameters are const.
    QString inicio = sInicio, fim = sFim;
    // Type "2" gives the range as numbers, sent with three digits: "7" becomes "007".
    if (sTipo == QLatin1String("2")) {
        inicio = Untfuncoes::StrZero(inicio, 3);
        fim = Untfuncoes::StrZero(fim, 3);
    }
    // Slashes go first, then the century: "05/03/2024" becomes "05032024" and, having eight
    // characters, "050324". A number padded to three digits passes through unchanged.
    for (QString *v : {&inicio, &fim}) {
        v->remove(QLatin1Char('/'));
        if (v->size() == 8)
            v->remove(4, 2);
    }
    const QString retorno = QDir(pastaRetorno()).filePath(QStringLiteral("retorno.txt"));
    // The download works in two steps: the printer's data goes to retorno.txt, then a second
    // command turns it into the requested file.
    if (!comando(rotulo, "Elgin_DownloadMFD", {retorno, sTipo, inicio, fim, QString()}))
        return false;
    if (QFileInfo::exists(retorno)) {
        // The old target is deleted just before the conversion, so it cannot pass for the new
        // result. The conversion's code is logged but not judged, so the true below vouches for
        // the download alone.
        Apagar(sNomeArquivo);
        chamar(rotulo, "Elgin_FormatoDadosMFD", {retorno, sNomeArquivo, QStringLiteral("0"), sTipo, inicio, fim, QString()});
    }
    return true;
}

bool Elg_DownloadMFDbinario(const QString &sNomeArquivo)
{
    return binario(QStringLiteral("Elg_DownloadMFDbinario"), sNomeArquivo, QStringLiteral(".MFD"), "Elgin_LeMemoriasBinario");
}

bool Elg_DownloadMFbinario(const QString &sNomeArquivo)
{
    return binario(QStringLiteral("Elg_DownloadMFbinario"), sNomeArquivo, QStringLiteral(".MF"),
                   "Elgin_LeMemoriasBinarioAnsiString");
}

bool Elg_ArquivoMFD(const QString &sTipo, const QString &sInicio, const QString &sFim, const QString &sNomeArquivo,
                    bool bLeituraMF)
{
    const QString rotulo = QStringLiteral("Elg_ArquivoMFD");
    Log(rotulo, QStringLiteral("NomeArquivo = ") + sNomeArquivo + QStringLiteral(" LeituraMF = ") + B(bLeituraMF));
    const QString trabalho = QDir(MDIdentity->sPathTMPRelatorio)
                                 .filePath(bLeituraMF ? QStringLiteral("memoria.mf") : QStringLiteral("memoria.MFD"));
    // Both files are removed before the printer is asked, so a later failure cannot leave an older
    // file that looks current. A previous sNomeArquivo is thus lost even when the function fails.
    Apagar(trabalho);
    Apagar(sNomeArquivo);
    QString serie;
    if (!Elg_NumSerie(serie))
        return false;
    serie = serie.trimmed();
    QString inicio = sInicio, fim = sFim, tipo = QStringLiteral("C");
    // Type "1" is a date range, turned from "05/03/2024" into "20240305" and sent with "D". For
    // the MFD other types keep their limits as received and go with "C".
    if (sTipo == QLatin1String("1")) {
        inicio = QDate::fromString(sInicio, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyyyMMdd"));
        fim = QDate::fromString(sFim, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyyyMMdd"));
        tipo = QStringLiteral("D");
    } else if (bLeituraMF) {
        // The fiscal memory is accepted here by date range only, so another type ends with the
        // message before the long download starts.
        Liberar();
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("FUNÇÃO NÃO SUPORTADA POR ESSE MODELO DE ECF!"));
        return false;
    }
    Log(rotulo, QStringLiteral("Elgin_LeMemoriasBinario( ") + Aspas(trabalho) + QStringLiteral(", ") + Aspas(serie)
                    + QStringLiteral(", True )"));
    using TBin = int (*)(const char *, const char *, bool);
    auto f = entrada<TBin>("Elgin_LeMemoriasBinario", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const QByteArray t = QFile::encodeName(trabalho), s = A(serie);
    iRetornoElgin = f(t.constData(), s.constData(), true);
    // The download's outcome is logged before the conversion starts, which lets the log show which
    // of the two steps failed.
    if (!Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, true)))
        return false;
    // Builds the legal file from the binary copy; the last argument tells which memory that copy
    // holds.
    if (!comando(rotulo, "Elgin_GeraArquivoATO17Binario",
                 {trabalho, sNomeArquivo, inicio, fim, tipo, QStringLiteral("01"),
                  bLeituraMF ? QStringLiteral("MF") : QStringLiteral("MFD")}))
        return false;
    // a legal file that could not be signed is no legal file: the caller must not hand it over
    return AssinarArquivo(kTag, rotulo, sNomeArquivo);
}

bool Elg_GerarRegistrosCAT52(const QString &sNomeArquivo, const QDate &dDataInicial, const QDate &dDataFinal)
{
    const QString rotulo = QStringLiteral("Elg_GerarRegistrosCAT52");
    // The binary copy is placed in the target's folder under a fixed name, so two targets in one
    // folder share it.
    const QString trabalho = QDir(QFileInfo(sNomeArquivo).absolutePath()).filePath(QStringLiteral("MEMORIA.MFD"));
    if (!Elg_DownloadMFDbinario(trabalho))
        return false;
    // Dates go as "yyyyMMdd". The code is logged but not judged, so once the download has worked
    // the function answers true whatever the conversion returns.
    chamar(rotulo, "Elgin_GeraArquivoATO17Binario",
           {trabalho, sNomeArquivo, dDataInicial.toString(QStringLiteral("yyyyMMdd")),
            dDataFinal.toString(QStringLiteral("yyyyMMdd")), QStringLiteral("M"), QStringLiteral("01"), QStringLiteral("TDM")});
    return true;
}

bool Elg_RelTipo60Mestre()
{
    return comando(QStringLiteral("Elg_RelTipo60Mestre"), "Elgin_RelatorioTipo60Mestre");
}

bool Elg_RelTipo60Analitico()
{
    return comando(QStringLiteral("Elg_RelTipo60Analitico"), "Elgin_RelatorioTipo60Analitico");
}

// ---- clock and identity ----

bool Elg_DataHoraImpressora(QString &sData, QString &sHora)
{
    // The final true asks for the texts even after a refusal, so callers such as Elg_ReducaoZ must
    // test the result.
    return lerDataHora(QStringLiteral("Elg_DataHoraImpressora"), "Elgin_DataHoraImpressora", sData, sHora,
                       QStringLiteral("Data = "), QStringLiteral(" Hora = "), true);
}

bool Elg_DataHoraReducao(QString &sData, QString &sHora)
{
    return lerDataHora(QStringLiteral("Elg_DataHoraReducao"), "Elgin_DataHoraReducao", sData, sHora,
                       QStringLiteral("Data = "), QStringLiteral(" Hora = "), true);
}

bool Elg_DataMovimento(QString &sData)
{
    QString d;
    const bool ok = lerSaida(QStringLiteral("Elg_DataMovimento"), "Elgin_DataMovimento", 6, QStringLiteral("Data"), d);
    // Unlike the two clock readings above, sData is written only on success.
    if (ok)
        sData = Separar(d, QLatin1Char('/'));
    return ok;
}

bool Elg_DataHoraSB(QString &sData, QString &sHora)
{
    QString d, h;
    // Read into locals with separarSempre false, so the caller's values change only on success.
    const bool ok = lerDataHora(QStringLiteral("Elg_DataHoraSB"), "Elgin_DataHoraSoftwareBasico", d, h,
                                QStringLiteral("DataInst = "), QStringLiteral(" HoraInst = "), false);
    if (ok) {
        // The slashes just added are taken out so that the year can be widened: "05/03/24" becomes
        // "050324", then "05/03/2024". The century is fixed at 20, and a text of another length is
        // returned without slashes.
        const QString s = d.remove(QLatin1Char('/'));
        sData = s.size() == 6 ? s.left(2) + QLatin1Char('/') + s.mid(2, 2) + QStringLiteral("/20") + s.mid(4) : s;
        sHora = h;
    }
    return ok;
}

bool Elg_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao)
{
    const QString rotulo = QStringLiteral("Elg_NumSerieVerFirmWare");
    // The serial number is already written when the version is read, so a failure of the second
    // step leaves sNumSerie new and sVersao old.
    if (!lerSaida(rotulo, "Elgin_NumeroSerie", 20, QStringLiteral("NumSerie"), sNumSerie))
        return false;
    return lerSaida(rotulo, "Elgin_VersaoFirmware", 8, QStringLiteral("VerFirmWare"), sVersao);
}

bool Elg_NumSerie(QString &sNumSerie)
{
    return lerSaida(QStringLiteral("Elg_NumSerie"), "Elgin_NumeroSerie", 20, QStringLiteral("NumSerie"), sNumSerie);
}

bool Elg_MFAdicional(QString &sSigla)
{
    const QString rotulo = QStringLiteral("Elg_MFAdicional");
    // One blank is the answer for no letter, and it also stands after a failed reading; the result
    // tells the two apart.
    sSigla = QStringLiteral(" ");
    QString serie;
    const bool ok = lerSaida(rotulo, "Elgin_NumeroSerie", 20, QStringLiteral("NumSerie"), serie);
    // The reading is 20 characters wide and may be padded, so it is trimmed before its last letter
    // is examined.
    if (ok && serie.trimmed().endsWith(QLatin1Char('A')))
        sSigla = QStringLiteral("A");
    Log(rotulo, QStringLiteral("Sigla = ") + sSigla);
    return ok;
}

bool Elg_NumeroECF(QString &sNumero)
{
    const bool ok = lerSaida(QStringLiteral("Elg_NumeroECF"), "Elgin_NumeroCaixa", 4, QStringLiteral("NumSeq"), sNumero);
    // The printer's four digits lose their zeros: "0001" is returned as "1".
    if (ok)
        sNumero = semZeros(sNumero);
    return ok;
}

bool Elg_NumeroUsuario(QString &sNumero)
{
    const bool ok = lerSaida(QStringLiteral("Elg_NumeroUsuario"), "Elgin_NumeroSubstituicoesProprietario", 4,
                             QStringLiteral("NumUsuario"), sNumero);
    if (ok)
        sNumero = semZeros(sNumero);
    return ok;
}

bool Elg_ObterCNPJ_IE(QString &sCNPJ, QString &sIE)
{
    const QString rotulo = QStringLiteral("Elg_ObterCNPJ_IE");
    // Each buffer has its full width plus a terminator, because the library writes through bare
    // pointers.
    QByteArray c(18, ' '), i(15, ' ');
    c.append('\0');
    i.append('\0');
    Log(rotulo, ChamadaElgin("Elgin_CNPJ_IE", {Buffer(c), Buffer(i)}));
    auto f = entrada<TSaida2>("Elgin_CNPJ_IE", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(c.data(), i.data());
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, true);
    Log(rotulo, QStringLiteral("CNPJ = ") + Buffer(c) + QStringLiteral(" IE = ") + Buffer(i));
    // Both texts are handed over with their padding, and only on success.
    if (ok) {
        sCNPJ = Buffer(c);
        sIE = Buffer(i);
    }
    return Resultado(rotulo, ok);
}

bool Elg_ObterIM(QString &sIM)
{
    return lerSaida(QStringLiteral("Elg_ObterIM"), "Elgin_InscricaoMunicipalMFD", 20, QStringLiteral("IM"), sIM);
}

bool Elg_ObterRazaoSocial(QString &sRazaoSocial)
{
    const QString rotulo = QStringLiteral("Elg_ObterRazaoSocial");
    QString cliche;
    if (!lerSaida(rotulo, "Elgin_ClicheProprietario", 186, QStringLiteral("ClicheProprietario"), cliche))
        return false;
    // In the printer's header text the name stands between the marks ESC E and ESC F.
    const QString esc(QChar(27));
    const int inicio = cliche.indexOf(esc + QLatin1Char('E'));
    const int fim = cliche.indexOf(esc + QLatin1Char('F'));
    // The 2 skips the opening mark: with the marks at 0 and 12, ten characters are taken from
    // position 2. Missing or reversed marks give an empty name, and the function still answers
    // true because the reading itself worked.
    sRazaoSocial = inicio >= 0 && fim > inicio ? cliche.mid(inicio + 2, fim - inicio - 2) : QString();
    Log(rotulo, QStringLiteral("RazaoSocial = ") + sRazaoSocial);
    return true;
}

// ---- counters ----

bool Elg_NumeroGNF(QString &sGNF)
{
    return contador(QStringLiteral("Elg_NumeroGNF"), "Elgin_NumeroOperacoesNaoFiscais", 6, QStringLiteral("GNF"), sGNF);
}

bool Elg_NumeroGRG(QString &sGRG)
{
    return contador(QStringLiteral("Elg_NumeroGRG"), "Elgin_ContadorRelatoriosGerenciaisMFD", 6, QStringLiteral("GRG"), sGRG);
}

bool Elg_NumeroCDC(QString &sCDC)
{
    return contador(QStringLiteral("Elg_NumeroCDC"), "Elgin_ContadorComprovantesCreditoMFD", 6, QStringLiteral("CDC"), sCDC);
}

bool Elg_NumeroCER(const QString &sNome, QString &sCER)
{
    const QString rotulo = QStringLiteral("Elg_NumeroCER");
    sCER.clear();
    // Without MFD there is no such counter to ask for, so the answer is true with sCER empty.
    if (!MFD())
        return Resultado(rotulo, true);
    QString rel;
    if (!lerSaida(rotulo, "Elgin_VerificaRelatorioGerencialMFD", 659, QStringLiteral("sRel"), rel))
        return false;
    const QString procurado = sNome.trimmed().toUpper();
    // An entry takes 22 characters: four of counter, 17 of name and one separator. The last entry
    // has no separator, so 21 are enough, and 30 entries make 30 * 22 - 1 = 659, the width read.
    // Entry 2 starts at 44, with its name at 48.
    for (int i = 0; i < 30 && i * 22 + 21 <= rel.size(); ++i) {
        const QString entrada = rel.mid(i * 22, 22);
        if (entrada.mid(4, 17).trimmed().toUpper() == procurado) {
            sCER = entrada.left(4);
            break;
        }
    }
    Log(rotulo, QStringLiteral("VlrCER = ") + sCER);
    // A name that was not found and a blank counter both give false.
    return Resultado(rotulo, !sCER.trimmed().isEmpty());
}

bool Elg_NumeroGT(QString &sGT)
{
    // The last argument is the show flag, off here unlike in the counters above, and the value is
    // not trimmed.
    return lerSaida(QStringLiteral("Elg_NumeroGT"), "Elgin_GrandeTotal", 18, QStringLiteral("GT"), sGT, false);
}

bool Elg_ObterCRZ(QString &sCRZ)
{
    return contador(QStringLiteral("Elg_ObterCRZ"), "Elgin_NumeroReducoes", 4, QStringLiteral("CRZ"), sCRZ);
}

bool Elg_VendaBruta(QString &sValor, bool bAnalisar)
{
    const QString rotulo = QStringLiteral("Elg_VendaBruta");
    Log(rotulo, QStringLiteral("AnalisarRetorno = ") + B(bAnalisar));
    if (bAnalisar)
        return lerSaida(rotulo, "Elgin_VendaBruta", 18, QStringLiteral("VendaBruta"), sValor);
    // Without judgement the buffer is handed over whatever the code. If the library wrote nothing,
    // or its entry is missing, sValor becomes 18 blanks and the result is still true.
    QByteArray buf(18, ' ');
    buf.append('\0');
    Log(rotulo, ChamadaElgin("Elgin_VendaBruta", {Buffer(buf)}));
    auto f = entrada<TSaida>("Elgin_VendaBruta", rotulo);
    iRetornoElgin = f ? f(buf.data()) : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    sValor = Buffer(buf);
    return Resultado(rotulo, true);
}

bool Elg_ObterVendaBrutaDiariaUltimaRZ(QString &sValor)
{
    const QString rotulo = QStringLiteral("Elg_ObterVendaBrutaDiariaUltimaRZ");
    // The library leaves the summary as a text file in the answer folder, so the command must
    // succeed before that file is read.
    if (!comando(rotulo, "Elgin_MapaResumo", {}, true, QStringLiteral("Elgin_MapaResumo()")))
        return false;
    const QString arquivo = QDir(pastaRetorno()).filePath(QStringLiteral("Retorno.txt"));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Resultado(rotulo, false);
    QTextStream in(&f);
    // Set explicitly because QTextStream would otherwise decode the text as UTF-8.
    in.setEncoding(QStringConverter::Latin1);
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        if (linha.left(11).toUpper() == QLatin1String("VENDA BRUTA")) {
            // Takes what follows the first colon: "VENDA BRUTA: 150,00" gives "150,00". Without a
            // colon indexOf gives -1 and the whole line is returned.
            sValor = linha.mid(linha.indexOf(QLatin1Char(':')) + 1).trimmed();
            Log(rotulo, QStringLiteral("VendaBruta = ") + sValor);
            // Closed before the deletion because Windows does not delete a file that is still
            // open.
            f.close();
            Apagar(arquivo);
            return Resultado(rotulo, true);
        }
    }
    return Resultado(rotulo, false);
}

bool Elg_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                             QString &sDataMovimento)
{
    const QString rotulo = QStringLiteral("Elg_DadosUltimaReducaoZ");
    QString d;
    if (!lerSaida(rotulo, "Elgin_DadosUltimaReducaoMFD", 1278, QStringLiteral("sDados"), d))
        return false;
    // The answer is one text with fields at fixed positions. These three are separated by one
    // character: 3 to 6, 8 to 11 and 13 to 18.
    sCRO = d.mid(3, 4);
    sCRZ = d.mid(8, 4);
    sCOO = d.mid(13, 6);
    sAT = centavos(d.mid(679, 14));
    bool ok1 = false, ok2 = false;
    // Two fields of 14 digits in cents are added, an unreadable one counting as zero: 1500 and 250
    // give 17,50. Unlike sAT, the sum is formatted with a pattern that groups thousands.
    qint64 a = d.mid(1132, 14).trimmed().toLongLong(&ok1), b = d.mid(1147, 14).trimmed().toLongLong(&ok2);
    sOPNF = Currency::fromRaw(((ok1 ? a : 0) + (ok2 ? b : 0)) * 100).format(QStringLiteral("###,###,##0.00"));
    // The date is taken from the end, so trailing blanks have to go first: a text ending in
    // "050324" gives "05/03/24".
    const QString data = d.trimmed().right(6);
    sDataMovimento = data.left(2) + QLatin1Char('/') + data.mid(2, 2) + QLatin1Char('/') + data.mid(4, 2);
    Log(rotulo, QStringLiteral("COO = ") + sCOO + QStringLiteral(" AT = ") + sAT + QStringLiteral(" OPNF = ") + sOPNF
                    + QStringLiteral(" CRZ = ") + sCRZ + QStringLiteral(" CRO = ") + sCRO
                    + QStringLiteral(" DataMovimento = ") + sDataMovimento);
    return true;
}

bool Elg_ParamDescontoISSQN(QString &sParametro)
{
    // A fixed answer; the printer is not asked.
    sParametro = QStringLiteral("S");
    Log(QStringLiteral("Elg_ParamDescontoISSQN"), QStringLiteral("Parametro = ") + sParametro);
    return true;
}

bool Elg_TipoUltimoDocumento(QString &)
{
    // Nothing is sent, and the unnamed parameter shows that the caller's text stays as it was.
    Log(QStringLiteral("Elg_TipoUltimoDocumento"), QStringLiteral("Result = False - Rotina não suportada pelo ECF"));
    return false;
}

} // namespace Untelgin
