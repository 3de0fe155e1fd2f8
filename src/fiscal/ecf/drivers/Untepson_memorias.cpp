// Readings, downloads, the signed legal file, CAT-52 data, clock, identity and counters of the
// Epson driver.
#include "fiscal/ecf/drivers/Untepson.h"

#include "core/Currency.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_system.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/drivers/Untepson_comum.h"

#include <QDir>
#include <QFileInfo>

namespace Untepson {

using namespace comum;

namespace {

// The Windows names the library writes on ("C:\retorno.txt") become names of this machine: the
// drive's root stands for the terminal's answer folder (`PastaRetornoLocal`).
QString local(const QString &nomeWindows)
{
    QString n = nomeWindows;
    // Doubled backslashes must shrink before the drive is cut. Otherwise "c:\\retorno" would keep
    // a leading separator after mid(3), and QDir::filePath returns an absolute name without the
    // folder.
    n.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    if (n.size() > 2 && n.at(1) == QLatin1Char(':'))
        n = n.mid(3);
    // "C:\PAFEpson_CTP.txt" becomes "PAFEpson_CTP.txt" inside the answer folder, and inner folders
    // keep their place with "/" between them. Only a name is built; nothing is created or checked.
    return QDir(PastaRetornoLocal()).filePath(n.replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// A fiscal-memory reading of `tipo`, printed (no file) or into "retorno.txt" of the answer folder.
bool leituraMF(const QString &rotulo, const QString &sInicio, const QString &sFim, int tipo, bool arquivo)
{
    using T = int (*)(const char *, const char *, int, char *, const char *, int *, int);
    // The callers' `tipo` values follow a pattern: even for a range of reductions, odd for dates,
    // two more when not complete, and twelve more when the reading goes to a file. A complete
    // reading by date is thus 5 printed and 17 into a file.
    auto f = entrada<T>("EPSON_RelatorioFiscal_Leitura_MF", rotulo);
    if (!f)
        return false;
    // Its size must match the 1024 passed as the last argument, which tells the library how much
    // it may write.
    QByteArray resposta(1024, '\0');
    int tamanho = 0;
    const QByteArray i = A(sInicio), fi = A(sFim),
                     nome = arquivo ? A(Eps_PathRetorno() + QStringLiteral("retorno.txt")) : QByteArray();
    // When printing, `nome` is an empty QByteArray, whose constData points to an empty text and
    // not to null.
    iRetornoEpson = f(i.constData(), fi.constData(), tipo, resposta.data(), nome.constData(), &tamanho, 1024);
    return Eps_AnalisarRetorno(iRetornoEpson, true);
}

// After a reading into a file: "retorno.txt" of the answer folder becomes the caller's file.
void moverRetorno(const QString &sNomeArquivo)
{
    const QString retorno = local(Eps_PathRetorno() + QStringLiteral("retorno.txt"));
    // With no file there the caller's file is left as it was, and the readings still answer by the
    // library's code. Their true therefore does not promise that sNomeArquivo was written.
    if (QFileInfo::exists(retorno))
        Mover(retorno, sNomeArquivo);
}

// Date "ddmmyyyy" or time "hhmmss" with its separators; blank stays.
QString separar(const QString &s, QChar sep)
{
    return s.trimmed().isEmpty() ? s : ComSeparadores(s.trimmed(), sep);
}

bool dadosImpressora(QString &registro)
{
    // The readers below use two parts of this record: the serial number in the first 20 characters
    // and the version in the 8 from offset 100.
    return ler(QStringLiteral("Eps_DadosImpressora"), "EPSON_Obter_Dados_Impressora", 111, registro);
}

bool dadosUsuario(QString &registro)
{
    // Three fields are cut from this record, one after the other: CNPJ at 0 (18 characters), IE at
    // 18 (15) and IM at 33 (15).
    return ler(QStringLiteral("Eps_DadosUsuario"), "EPSON_Obter_Dados_Usuario", 51, registro);
}

// Going through a number drops the leading zeros: "007" gives "7" and "000" gives "0". What is not
// a number comes back trimmed, so a blank gives an empty text.
QString semZeros(const QString &s)
{
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : s.trimmed();
}

bool campoContador(int posicao, QString &valor)
{
    QString registro;
    if (!Contadores(registro, true))
        return false;
    // `posicao` counts from 1 and mid from 0: position 43 takes the characters at 42 to 47. On a
    // failed reading `valor` is not touched.
    valor = registro.mid(posicao - 1, 6);
    return true;
}

// Cents as "12,34".
QString reais(qint64 centavos)
{
    // The raw unit of Currency is a ten-thousandth, so cents are multiplied by 100: 1234 becomes
    // 123400 raw, shown as 12,34.
    return Currency::fromRaw(centavos * 100).format(QStringLiteral("0.00"));
}

bool binario(const QString &rotulo, const QString &sNomeArquivo, const QString &extensao, const char *funcao,
             const QString &separador)
{
    // The name handed to the library is the one DownloadBinario passes in, not sNomeArquivo. The
    // lambda captures by reference, so it may run only while this call is active. `separador`
    // shapes the log text and nothing else.
    return DownloadBinario(kTag, rotulo, sNomeArquivo, extensao, [&](const QString &destino) {
        Log(rotulo, QLatin1String(funcao) + QStringLiteral("( ") + Q(destino) + separador + QStringLiteral(")"));
        auto f = entrada<int (*)(const char *)>(funcao, rotulo);
        if (!f)
            return Resultado(rotulo, false);
        const QByteArray d = A(destino);
        iRetornoEpson = f(d.constData());
        return Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true));
    });
}

// One library entry serves three uses, told apart by `tipoArquivo`: 0 for the plain download, 1 or
// 2 for the legal file and 3 for CAT-52. For the first two, `base` is a stem and the callers look
// for it with an ending added, such as "_esp.txt" or "_CTP.txt".
bool dadosMFMFD(const QString &inicio, const QString &fim, int faixa, int tipoArquivo, const QString &base,
                const QString &rotulo)
{
    using T = int (*)(const char *, const char *, int, int, int, int, const char *);
    auto f = entrada<T>("EPSON_Obter_Dados_MF_MFD", rotulo);
    if (!f)
        return false;
    const QByteArray i = A(inicio), fi = A(fim), b = A(base);
    iRetornoEpson = f(i.constData(), fi.constData(), faixa, 65535, tipoArquivo, 0, b.constData());
    return Eps_AnalisarRetorno(iRetornoEpson, true);
}

} // namespace

QString PastaRetornoLocal()
{
    return QDir(Untfuncoes::SysSystemDir()).filePath(QStringLiteral("EPSON"));
}

// ---- readings and files ----

bool Eps_LeituraMFData(const QString &sInicio, const QString &sFim, bool bCompleta)
{
    // The library gets dates without slashes: "01/02/2024" goes as "01022024".
    return leituraMF(QStringLiteral("Eps_LeituraMFData"), QString(sInicio).remove(QLatin1Char('/')),
                     QString(sFim).remove(QLatin1Char('/')), bCompleta ? 5 : 7, false);
}

bool Eps_LeituraMFReducao(const QString &sInicio, const QString &sFim, bool bCompleta)
{
    return leituraMF(QStringLiteral("Eps_LeituraMFReducao"), sInicio, sFim, bCompleta ? 4 : 6, false);
}

bool Eps_LeituraMFDataSerial(const QString &sInicio, const QString &sFim, const QString &sNomeArquivo, bool bCompleta)
{
    const bool ok = leituraMF(QStringLiteral("Eps_LeituraMFDataSerial"), QString(sInicio).remove(QLatin1Char('/')),
                              QString(sFim).remove(QLatin1Char('/')), bCompleta ? 17 : 19, true);
    // The move waits for an accepted reading, so a refused one does not put an older "retorno.txt"
    // in the caller's file.
    if (ok)
        moverRetorno(sNomeArquivo);
    return ok;
}

bool Eps_LeituraMFReducaoSerial(const QString &sInicio, const QString &sFim, const QString &sNomeArquivo, bool bCompleta)
{
    // The limits are padded to four places here, while the printed reading above sends them as
    // received.
    const bool ok = leituraMF(QStringLiteral("Eps_LeituraMFReducaoSerial"), Untfuncoes::StrZero(sInicio, 4),
                              Untfuncoes::StrZero(sFim, 4), bCompleta ? 16 : 18, true);
    if (ok)
        moverRetorno(sNomeArquivo);
    return ok;
}

bool Eps_DownloadMFD(const QString &sNomeArquivo, const QString &sTipo, const QString &sInicio, const QString &sFim)
{
    QString inicio = sInicio, fim = sFim;
    int faixa = 0;
    // Type "2" takes the limits as numbers padded to three places, with range 2. Any other type
    // takes them as dates without slashes, with range 0.
    if (sTipo == QLatin1String("2")) {
        inicio = Untfuncoes::StrZero(inicio, 3);
        fim = Untfuncoes::StrZero(fim, 3);
        faixa = 2;
    } else {
        inicio.remove(QLatin1Char('/'));
        fim.remove(QLatin1Char('/'));
    }
    if (!dadosMFMFD(inicio, fim, faixa, 0, QStringLiteral("c:\\\\retorno"), QStringLiteral("Eps_DownloadMFD")))
        return false;
    const QString esp = local(QStringLiteral("c:\\retorno_esp.txt"));
    // A missing file is not an error here: the answer follows the library's code, so a caller that
    // needs the file must check that it exists.
    if (QFileInfo::exists(esp))
        Mover(esp, sNomeArquivo);
    return true;
}

bool Eps_DownloadMFDbinario(const QString &sNomeArquivo)
{
    return binario(QStringLiteral("Eps_DownloadMFDbinario"), sNomeArquivo, QStringLiteral(".MFD"),
                   "EPSON_Obter_Arquivo_Binario_MFD", QStringLiteral(" "));
}

bool Eps_DownloadMFbinario(const QString &sNomeArquivo)
{
    return binario(QStringLiteral("Eps_DownloadMFbinario"), sNomeArquivo, QStringLiteral(".MF"),
                   "EPSON_Obter_Arquivo_Binario_MF", QStringLiteral(", "));
}

// Produces the legal file in order: open the port, map the range, have the library write it, move
// it to the caller's name, remove the leftovers and sign. The final answer is that of the signing.
bool Eps_ArquivoMFD(const QString &sTipo, const QString &sInicio, const QString &sFim, const QString &sNomeArquivo,
                    bool bLeituraMF)
{
    const QString rotulo = QStringLiteral("Eps_ArquivoMFD");
    if (!Eps_AbrirPorta())
        return false;
    // The caller's types shift down by one: "1" becomes "0", and "2" becomes "1" for the fiscal
    // memory only. A "2" without bLeituraMF stays "2" and is refused below with a message.
    QString faixa = sTipo;
    if (sTipo == QLatin1String("1"))
        faixa = QStringLiteral("0");
    else if (sTipo == QLatin1String("2") && bLeituraMF)
        faixa = QStringLiteral("1");
    const QString inicio = Untfuncoes::ApenasNumerosStr(sInicio), fim = Untfuncoes::ApenasNumerosStr(sFim);
    if (faixa == QLatin1String("2")) {
        Liberar();
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("FUNÇÃO NÃO SUPORTADA POR ESSE MODELO DE ECF!"));
        return false;
    }
    if (!dadosMFMFD(inicio, fim, faixa.toInt(), bLeituraMF ? 1 : 2, QStringLiteral("C:\\PAFEpson"), rotulo))
        return false;
    // The old target goes before the search for the new file. Were it kept and no new file found,
    // the signing below would sign the earlier content as if it were fresh.
    Apagar(sNomeArquivo);
    const QString ctp = local(QStringLiteral("C:\\PAFEpson_CTP.txt"));
    if (QFileInfo::exists(ctp))
        Mover(ctp, sNomeArquivo);
    // Both spellings are removed because they are two different files where the file system tells
    // case apart.
    Apagar(local(QStringLiteral("C:\\PAFEpson_ESP.txt")));
    Apagar(local(QStringLiteral("C:\\PAFEpson_esp.txt")));
    // a legal file that could not be signed is no legal file: the caller must not hand it over
    return AssinarArquivo(kTag, rotulo, sNomeArquivo);
}

bool Eps_GerarRegistrosCAT52(const QString &sNomeArquivo, int iTipo, const QString &sInicio, const QString &sFim)
{
    const QString rotulo = QStringLiteral("Eps_GerarRegistrosCAT52");
    QString inicio, fim;
    // Type 0 takes dates, types 1 and 2 take whole numbers. Any other type skips the checks and
    // goes to the library with both limits empty.
    if (iTipo == 0) {
        const QDate a = QDate::fromString(sInicio, QStringLiteral("dd/MM/yyyy")), b = QDate::fromString(sFim, QStringLiteral("dd/MM/yyyy"));
        // QDate refuses days that do not exist, so "31/02/2024" ends here with a log line and
        // without a call to the printer.
        if (!a.isValid() || !b.isValid()) {
            Log(rotulo, QStringLiteral("Erro na conversão dos campos"));
            return false;
        }
        inicio = a.toString(QStringLiteral("ddMMyyyy"));
        fim = b.toString(QStringLiteral("ddMMyyyy"));
    } else if (iTipo == 1 || iTipo == 2) {
        bool ok1 = false, ok2 = false;
        // The round trip through a number checks the text and drops leading zeros: "0012" goes as
        // "12".
        inicio = QString::number(sInicio.trimmed().toLongLong(&ok1));
        fim = QString::number(sFim.trimmed().toLongLong(&ok2));
        if (!ok1 || !ok2) {
            Log(rotulo, QStringLiteral("Erro na conversão dos campos"));
            return false;
        }
    }
    Log(rotulo, ChamadaEpson("EPSON_Obter_Dados_MF_MFD", {Q(inicio), Q(fim), QString::number(iTipo), QStringLiteral("65535"),
                                                         QStringLiteral("3"), QStringLiteral("0"), Q(sNomeArquivo)}));
    // The caller's name goes straight to the library as the base, so there is no move from the
    // answer folder afterwards.
    return Resultado(rotulo, dadosMFMFD(inicio, fim, iTipo, 3, sNomeArquivo, rotulo));
}

// ---- clock and identity ----

bool Eps_DataHoraImpressora(QString &sData, QString &sHora)
{
    QString r;
    const bool ok = ler(QStringLiteral("Eps_DataHoraImpressora"), "EPSON_Obter_Hora_Relogio", 16, r);
    // After a failed reading r is still empty, so both outputs become empty and do not keep old
    // values.
    sData = separar(r.left(8), QLatin1Char('/'));
    sHora = separar(r.mid(8, 6), QLatin1Char(':'));
    return ok;
}

bool Eps_DataHoraReducao(QString &sData, QString &sHora)
{
    QString t, erro;
    if (!Eps_RegistroUltimaRZ(t, erro)) {
        // An empty `erro` means the library entry was missing, which was told elsewhere, so no
        // second message is shown.
        if (!erro.isEmpty())
            CaixaErro(erro);
        return false;
    }
    // Eps_RegistroUltimaRZ settles code 1 only and answers true for the others, so the code it
    // left in iRetornoEpson must be judged here, before another library call replaces it.
    const bool ok = Eps_AnalisarRetorno(iRetornoEpson, true);
    sData = separar(t.left(8), QLatin1Char('/'));
    sHora = separar(t.mid(8, 6), QLatin1Char(':'));
    return ok;
}

bool Eps_DataHoraReducaoSemAviso(QString &sData, QString &sHora)
{
    sData.clear();
    sHora.clear();
    QString t, erro;
    bool semReducao = false;
    // A printer with no reduction yet is a valid answer here: true with both texts empty. Other
    // failures give false, and no message is shown from this function.
    if (!Eps_RegistroUltimaRZ(t, erro, &semReducao))
        return semReducao;
    if (!Eps_AnalisarRetorno(iRetornoEpson, false))
        return false;
    sData = separar(t.left(8), QLatin1Char('/'));
    sHora = separar(t.mid(8, 6), QLatin1Char(':'));
    return true;
}

bool Eps_DataMovimento(QString &sData)
{
    QString r;
    if (!ler(QStringLiteral("Eps_DataMovimento"), "EPSON_Obter_Data_Hora_Jornada", 16, r))
        return false;
    // A blank answer still gives true but leaves sData alone, so the caller should clear it first
    // to notice that there is no date.
    if (!r.trimmed().isEmpty())
        sData = separar(r.left(8), QLatin1Char('/'));
    return true;
}

bool Eps_DataHoraSB(QString &sData, QString &)
{
    const QString rotulo = QStringLiteral("Eps_DataHoraSB");
    // The entry fills two texts of ten characters, each with room for a terminator. Only the
    // second is used, and the function's unnamed time parameter is never written.
    QByteArray v(10, ' '), d(10, ' ');
    v.append('\0');
    d.append('\0');
    auto f = entrada<int (*)(char *, char *)>("EPSON_Obter_Versao_SWBasico", rotulo);
    if (!f)
        return false;
    iRetornoEpson = f(v.data(), d.data());
    if (!Eps_AnalisarRetorno(iRetornoEpson, true))
        return false;
    sData = separar(Buffer(d), QLatin1Char('/'));
    return true;
}

bool Eps_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao)
{
    QString r;
    if (!dadosImpressora(r))
        return false;
    sNumSerie = r.left(20);
    sVersao = r.mid(100, 8);
    return true;
}

bool Eps_NumSerie(QString &sNumSerie)
{
    QString r;
    if (!dadosImpressora(r))
        return false;
    sNumSerie = r.left(20);
    return true;
}

bool Eps_MFAdicional(QString &sSigla)
{
    // Set before the reading, so a failure and a serial number without the letter both leave one
    // space.
    sSigla = QStringLiteral(" ");
    QString r;
    if (!dadosImpressora(r))
        return false;
    // The padding must go first, or a blank after the letter would hide it.
    if (r.left(20).trimmed().endsWith(QLatin1Char('A')))
        sSigla = QStringLiteral("A");
    return true;
}

bool Eps_NumeroECF(QString &sNumero)
{
    QString r;
    if (!ler(QStringLiteral("Eps_NumeroECF"), "EPSON_Obter_Numero_ECF_Loja", 11, r))
        return false;
    // Answers "001" as "1", while Eps_NumECFLoja returns the same three characters with their
    // zeros.
    sNumero = semZeros(r.left(3));
    return true;
}

bool Eps_NumECFLoja(QString &sNumeroECF, QString &sLoja)
{
    QString r;
    if (!ler(QStringLiteral("Eps_NumECFLoja"), "EPSON_Obter_Numero_ECF_Loja", 11, r))
        return false;
    sNumeroECF = r.left(3);
    sLoja = r.mid(3, 4);
    return true;
}

bool Eps_NumeroUsuario(QString &sNumero)
{
    QString r;
    const bool ok = ler(QStringLiteral("Eps_NumeroUsuario"), "EPSON_Obter_Numero_Usuario", 3, r);
    // A failed or blank reading gives "0", so the bool is what separates a failure from a real
    // zero.
    sNumero = ok && !r.trimmed().isEmpty() ? semZeros(r) : QStringLiteral("0");
    return ok;
}

bool Eps_ObterCNPJ_IE(QString &sCNPJ, QString &sIE)
{
    QString r;
    if (!dadosUsuario(r))
        return false;
    sCNPJ = r.left(18);
    sIE = r.mid(18, 15);
    return true;
}

bool Eps_ObterIM(QString &sIM)
{
    QString r;
    if (!dadosUsuario(r))
        return false;
    sIM = r.mid(33, 15);
    return true;
}

bool Eps_ObterRazaoSocial(QString &sRazaoSocial)
{
    QString r;
    if (!ler(QStringLiteral("Eps_ObterRazaoSocial"), "EPSON_Obter_Cliche_Usuario", 161, r))
        return false;
    sRazaoSocial = r.left(40);
    return true;
}

// ---- counters ----

bool Eps_NumeroCCF(QString &sCCF)
{
    // After a failed reading the caller keeps these 100 blanks; a good one replaces them with the
    // six characters of the counter.
    sCCF = QString(100, QLatin1Char(' '));
    return campoContador(43, sCCF);
}

bool Eps_NumeroGNF(QString &sGNF)
{
    return campoContador(19, sGNF);
}

bool Eps_NumeroGRG(QString &sGRG)
{
    return campoContador(37, sGRG);
}

bool Eps_NumeroCDC(QString &sCDC)
{
    QString c;
    if (!campoContador(25, c))
        return false;
    // A blank counter is answered as "0000"; other text goes through a number to be formatted with
    // four places.
    sCDC = c.trimmed().isEmpty() ? QStringLiteral("0000") : Untfuncoes::FormataNumero(c.trimmed().toLongLong(), 4);
    return true;
}

bool Eps_ObterCRZ(QString &sCRZ)
{
    // not judged, but a printer that did not answer gives no counter
    QString registro;
    const bool ok = Contadores(registro, false);
    // Offset 6 is position 7 of the record, the second of its six-character fields. campoContador
    // is not used because it asks for the code to be judged.
    sCRZ = ok ? registro.mid(6, 6) : QString();
    return ok;
}

bool Eps_NumeroCER(const QString &sNome, QString &sCER)
{
    sCER = QStringLiteral("0000");
    QString tabela;
    if (!ler(QStringLiteral("Eps_NumeroCER"), "EPSON_Obter_Tabela_Relatorios_Gerenciais", 422, tabela))
        return false;
    // The first entry's counter (2 for the index, 15 for the name, so offset 17) is the answer
    // when no name matches. "0000" remains only when the reading fails.
    sCER = tabela.mid(17, 4);
    for (int p = 2; p < tabela.size(); p += 21)
        if (tabela.mid(p, 15).trimmed() == sNome.trimmed()) {
            sCER = tabela.mid(p + 15, 4);
            break;
        }
    return true;
}

bool Eps_NumeroGT(QString &sGT)
{
    QString r;
    // The false turns off the show flag, yet the code is still judged and a refusal still gives
    // false.
    if (!ler(QStringLiteral("Eps_NumeroGT"), "EPSON_Obter_GT", 21, r, false))
        return false;
    sGT = r.trimmed();
    return true;
}

namespace {
// True means only that the call was made. The code goes back in `codigo`, for which both callers
// pass iRetornoEpson, and judging it is left to them.
bool vendaBruta(QString &dia, QString &ultima, int &codigo)
{
    QByteArray a(18, ' '), b(16, ' ');
    a.append('\0');
    b.append('\0');
    auto f = entrada<int (*)(char *, char *)>("EPSON_Obter_Venda_Bruta", QStringLiteral("Eps_VendaBruta"));
    if (!f)
        return false;
    codigo = f(a.data(), b.data());
    dia = Buffer(a);
    ultima = Buffer(b);
    return true;
}
} // namespace

bool Eps_VendaBruta(QString &sValor, bool bAnalisar)
{
    QString dia, ultima;
    if (!vendaBruta(dia, ultima, iRetornoEpson))
        return false;
    // Without bAnalisar the value is handed over whatever the code was, so the caller must look at
    // iRetornoEpson before using it.
    if (bAnalisar && !Eps_AnalisarRetorno(iRetornoEpson, true))
        return false;
    sValor = dia;
    return true;
}

bool Eps_ObterVendaBrutaDiariaUltimaRZ(QString &sValor, QString *pAtual)
{
    QString dia, ultima;
    // The order matters: the analysis runs only after a call was made, so a missing entry does not
    // lead to judging an older code.
    if (!vendaBruta(dia, ultima, iRetornoEpson) || !Eps_AnalisarRetorno(iRetornoEpson, true))
        return false;
    sValor = ultima.trimmed();
    if (pAtual)
        *pAtual = dia.trimmed();
    return true;
}

bool Eps_RegistroUltimaRZ(QString &sRegistro, QString &sErro, bool *pSemReducao)
{
    const QString rotulo = QStringLiteral("Eps_RegistroUltimaRZ");
    sRegistro.clear();
    sErro.clear();
    if (pSemReducao)
        *pSemReducao = false;
    QByteArray buf(1168, ' ');
    buf.append('\0');
    auto f = entrada<int (*)(char *)>("EPSON_Obter_Dados_Ultima_RZ", rotulo);
    if (!f)
        return false; // the library's absence is told where it is loaded
    iRetornoEpson = f(buf.data());
    // Code 1 alone does not say whether the printer is silent or has no reduction. A second query
    // decides: if it also gives 1, or its entry is missing, it is a communication error; any other
    // code means there is no earlier reduction. iRetornoEpson keeps the 1.
    if (iRetornoEpson == 1) {
        QByteArray d(111, ' ');
        d.append('\0');
        auto g = entrada<int (*)(char *)>("EPSON_Obter_Dados_Impressora", rotulo);
        const int r = g ? g(d.data()) : 1;
        Liberar();
        sErro = r == 1 ? QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando.\rImpressora desligada ou off-line.")
                       : QStringLiteral("Dados da redução anterior inexistentes.");
        if (pSemReducao)
            *pSemReducao = r != 1;
        return false;
    }
    // Codes other than 1 arrive here too, errors included, so true is not yet success and the
    // caller must judge iRetornoEpson.
    sRegistro = Buffer(buf);
    return true;
}

bool Eps_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                             QString &sDataMovimento)
{
    const QString rotulo = QStringLiteral("Eps_DadosUltimaReducaoZ");
    Log(rotulo, QStringLiteral("EPSON_Obter_Dados_Ultima_RZ( )"));
    QString r;
    if (!Resultado(rotulo, ler(rotulo, "EPSON_Obter_Dados_Ultima_RZ", 1168, r)))
        return false;
    sCOO = r.mid(20, 6);
    sCRZ = r.mid(26, 6);
    sCRO = r.mid(32, 6);
    bool ok = false;
    const qint64 at = r.mid(206, 17).trimmed().toLongLong(&ok);
    // The field holds cents: 17 digits ending in 12345 give "123,45". A field that is not a number
    // counts as zero.
    sAT = reais(ok ? at : 0);
    // the first nineteen of the twenty fields: the twentieth holds no money of the day
    const QString bloco = r.mid(816, 340).trimmed();
    qint64 opnf = 0;
    for (int i = 0; i < 19; ++i) {
        // Fields are 17 characters apart and the first 13 of each are summed as cents: 1250 and
        // 300 give 1550, shown as "15,50". One that is not a number adds nothing.
        const qint64 v = bloco.mid(i * 17, 13).trimmed().toLongLong(&ok);
        opnf += ok ? v : 0;
    }
    sOPNF = Currency::fromRaw(opnf * 100).format(QStringLiteral("#######0.00"));
    // Counted in the trimmed record, unlike the fields above; both ways agree as long as the
    // record begins with a character that is not blank.
    const QString d = r.trimmed().mid(1159, 8);
    sDataMovimento = separar(d, QLatin1Char('/'));
    Log(rotulo, QStringLiteral(" COO = ") + sCOO + QStringLiteral(" | CRZ = ") + sCRZ + QStringLiteral(" | CRO = ") + sCRO
                    + QStringLiteral(" | AT = ") + sAT + QStringLiteral(" | OPNF = ") + sOPNF
                    + QStringLiteral(" | DataMovimento = ") + sDataMovimento);
    return true;
}

bool Eps_TipoUltimoDocumento(QString &sTipo)
{
    QString r;
    if (!ler(QStringLiteral("Eps_TipoUltimoDocumento"), "EPSON_Obter_Informacao_Ultimo_Documento", 32, r))
        return false;
    static const QHash<QString, QString> kTipos = {
        {QStringLiteral("01"), QStringLiteral("CPF")}, {QStringLiteral("02"), QStringLiteral("LRZ")},
        {QStringLiteral("03"), QStringLiteral("LXX")}, {QStringLiteral("05"), QStringLiteral("LMF")},
        {QStringLiteral("22"), QStringLiteral("CAD")}, {QStringLiteral("23"), QStringLiteral("CFC")},
        {QStringLiteral("24"), QStringLiteral("CNF")}, {QStringLiteral("25"), QStringLiteral("CCN")},
        {QStringLiteral("26"), QStringLiteral("ENF")}, {QStringLiteral("27"), QStringLiteral("CCD")},
        {QStringLiteral("28"), QStringLiteral("ECD")}, {QStringLiteral("29"), QStringLiteral("RGE")},
    };
    // An unknown or blank code finds an empty text in the table, which becomes false below with
    // sTipo left as it was.
    const QString tipo = kTipos.value(r.trimmed().left(2));
    if (tipo.isEmpty())
        return false;
    sTipo = tipo;
    return true;
}

bool Eps_ParamDescontoISSQN(QString &sParametro)
{
    // A fixed answer: the printer is not asked, so this works without the library or an open port.
    sParametro = QStringLiteral("S");
    return true;
}

} // namespace Untepson
