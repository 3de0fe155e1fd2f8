#pragma once
// The Epson fiscal-printer driver (model code 9) over the library InterfaceEpson, whose entries
// are named "EPSON_" plus the command. The driver opens the printer's serial port itself, judges
// every code other than 0 by the printer's status record (Eps_AnalisarRetorno) and logs only part
// of its calls, with the tag "EPSON". Amounts and quantities go to the library as digits without
// separators, beside their number of decimals.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct tFinalizadores;
struct DadosFinalizarCupomECF;

namespace Untepson {

extern int iRetornoEpson; // return code of the last library call

bool CarregarBiblioteca(const QString &pastaPrograma);

// Every "," and "." deleted: 1.234,50 becomes 123450.
QString AjustarValorNumerico(const QString &sValor);

bool Eps_AnalisarRetorno(int iRetorno, bool bExibirMsg);
bool Eps_FimPapel();
bool Eps_AbrirPorta();
bool Eps_FecharPorta();
bool Eps_VerificaECFLigado();
QString Eps_PathRetorno();
// The folder of this machine that the library's drive root ("C:\", the answer folder above)
// stands for: "EPSON" of the system folder, in the data folder, never the library's own folder,
// which is the program's.
QString PastaRetornoLocal();

// Fiscal coupon
bool Eps_AbrirCupom(const QString &sDocumento, int iNumero);
bool Eps_AbrirCupomMFD(const QString &sDocumento, const QString &sNome, const QString &sEndereco);
bool Eps_IdentificaConsumidor(const QString &sDocumento, const QString &sNome, const QString &sEndereco);
bool Eps_IdentificarConsumidor(const QString &sDocumento, int iNumero);
struct DadosRegistrarItem
{
    QString sCodigo{};
    QString sDescricao{};
    QString sAliquota{};
    QString sQuantidade{};
    QString sUnidade{};
    int iCasasDecimais = 2;
    int iQtdeCasasDecimais = 3;
    int iReservado = 2;
    QString sValorUnitario{};
    QString sTipoDesconto{};
    QString sDesconto{};
};
bool Eps_RegistrarItem(const DadosRegistrarItem &Item);
bool Eps_CancelarItem(const QString &sItem);
bool Eps_UltimoItemVendido(int &iNumero, bool bExibir);
bool Eps_SubTotalCupomFiscal(QString &sSubTotal);
bool Eps_TotalizarCupom(const QString &sAcrescimoDesconto, const QString &sTipo, const QString &sValor, int iCasas);
bool Eps_EfetuarFormaPagto(const QString &sForma, const QString &sValor, int iCasas);
bool Eps_TerminarFechatoCupom(const QString &sMensagem);
bool Eps_FinalizarCupom(const DadosFinalizarCupomECF &Cupom);
bool Eps_CancelarCupom(bool bVerificarStatus, bool bExibir);
bool Eps_CupomFiscalAberto(bool &bErroComunicacao);
bool Eps_NumeroCupom(QString &sCOO);
bool Eps_AbrirGaveta();
bool Eps_AcionaGuilhotina();

// Day, cash, non-fiscal documents, reports and programming
bool Eps_AberturaDoDia(const QString &sValor, const QString &sForma);
bool Eps_ValidarAbrirDiaECF();
bool Eps_DiaAberto(bool &bAberto);
bool Eps_ZPendente(bool &bPendente);
bool Eps_LeituraX();
bool Eps_ReducaoZ(const QString &sData);
bool Eps_Sangria(const QString &sValor, int iCasas);
bool Eps_Suprimento(const QString &sValor, int iCasas);
bool Eps_RegistrarTotalizadorNaoFiscal(const QString &sDescricao, int &iIndice);
bool Eps_RetornaIndiceComprovanteNaoFiscal(const QString &sDescricao, QString &sIndice);
bool Eps_RecebimentoNaoFiscal(const QString &sCPF, const QString &sNome, const QString &sEndereco,
                              const QString &sIndice, const QString &sMensagem, const QStringList &slValores,
                              const QStringList &slFormas);
bool Eps_ComprovanteNFNaoVinculadoAberto();
bool Eps_AbrirCupomNFV(const QString &sForma, const QString &sValor);
bool Eps_ImprimirTextoNF(const QString &sTexto);
bool Eps_FecharCupomNFV(bool bVerStatus);
bool Eps_EstornarCNFV(bool bExibir);
bool Eps_MFD_AbrirRelGerencial(const QString &sNome);
bool Eps_ImprTextoRelGerencial(const QString &sTexto);
bool Eps_ProgramarAliquota(const QString &sAliquota);
bool Eps_ProgramarRelatorioGerencial(const QString &sNome);
bool Eps_ProgramarFormaPagamento(const QString &sNome, const QString &sNumero, const QString &sVinculado);
bool Eps_ProgramarHorarioVerao();
bool Eps_RetornarFormasPagtoECF(QString &sFormas);
bool Eps_RetornarAliquotas(QString &sAliquotas);

// Readings, counters and files
bool Eps_LeituraMFData(const QString &sInicio, const QString &sFim, bool bCompleta);
bool Eps_LeituraMFReducao(const QString &sInicio, const QString &sFim, bool bCompleta);
bool Eps_LeituraMFDataSerial(const QString &sInicio, const QString &sFim, const QString &sNomeArquivo, bool bCompleta);
bool Eps_LeituraMFReducaoSerial(const QString &sInicio, const QString &sFim, const QString &sNomeArquivo, bool bCompleta);
bool Eps_DownloadMFD(const QString &sNomeArquivo, const QString &sTipo, const QString &sInicio, const QString &sFim);
bool Eps_DownloadMFDbinario(const QString &sNomeArquivo);
bool Eps_DownloadMFbinario(const QString &sNomeArquivo);
bool Eps_ArquivoMFD(const QString &sTipo, const QString &sInicio, const QString &sFim, const QString &sNomeArquivo,
                    bool bLeituraMF);
bool Eps_GerarRegistrosCAT52(const QString &sNomeArquivo, int iTipo, const QString &sInicio, const QString &sFim);
bool Eps_DataHoraImpressora(QString &sData, QString &sHora);
bool Eps_DataHoraReducao(QString &sData, QString &sHora);
// The same read without any box, for a check that must not stop the operator: a printer that
// never issued a reduction answers true with an empty date and time.
[[nodiscard]] bool Eps_DataHoraReducaoSemAviso(QString &sData, QString &sHora);
// The last reduction's 1168-character record as the library fills it; false with the text to show
// when the printer has none or does not answer (empty when the library is missing), and then
// pSemReducao, when given, tells a printer without any reduction from one that does not answer.
bool Eps_RegistroUltimaRZ(QString &sRegistro, QString &sErro, bool *pSemReducao = nullptr);
bool Eps_DataMovimento(QString &sData);
bool Eps_DataHoraSB(QString &sData, QString &sHora);
bool Eps_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao);
bool Eps_NumSerie(QString &sNumSerie);
bool Eps_MFAdicional(QString &sSigla);
bool Eps_NumeroECF(QString &sNumero);
bool Eps_NumECFLoja(QString &sNumeroECF, QString &sLoja);
bool Eps_NumeroUsuario(QString &sNumero);
bool Eps_ObterCNPJ_IE(QString &sCNPJ, QString &sIE);
bool Eps_ObterIM(QString &sIM);
bool Eps_ObterRazaoSocial(QString &sRazaoSocial);
bool Eps_NumeroCCF(QString &sCCF);
bool Eps_NumeroGNF(QString &sGNF);
bool Eps_NumeroGRG(QString &sGRG);
bool Eps_NumeroCDC(QString &sCDC);
bool Eps_ObterCRZ(QString &sCRZ);
bool Eps_NumeroCER(const QString &sNome, QString &sCER);
bool Eps_NumeroGT(QString &sGT);
bool Eps_VendaBruta(QString &sValor, bool bAnalisar);
// The previous gross sale (the last reduction's day); pAtual, when given, takes the current one.
bool Eps_ObterVendaBrutaDiariaUltimaRZ(QString &sValor, QString *pAtual = nullptr);
bool Eps_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                             QString &sDataMovimento);
bool Eps_TipoUltimoDocumento(QString &sTipo);
bool Eps_ParamDescontoISSQN(QString &sParametro);

} // namespace Untepson
