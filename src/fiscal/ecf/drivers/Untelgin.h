/*
 * Declares the Elgin driver as free functions that turn a sale's or a report's request into
 * library commands. Apart from a few fixed answers and text results, a function returns whether
 * the printer accepted the command, while values read come back through reference parameters. What
 * a reference holds after a failure differs by function, so callers test the result first. The
 * functions share iRetornoElgin, which later calls overwrite. Multi-step documents, such as a
 * voucher or a management report, are opened, fed with text and closed through separate calls in
 * that order.
 */
#pragma once
// The Elgin fiscal-printer driver (model code 8) over the library Elgin, whose entries are named
// "Elgin_" plus the command. Every call is logged with the tag "ELGIN" and every return code
// judged by Elg_AnalisarRetorno, which reads the status bytes ST1 and ST2 of a code other than 1.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Names suffice here because the closing is taken by const reference; a file that builds or reads
// one includes Untecf_tipos.h.
struct tFinalizadores;
struct DadosFinalizarCupomECF;

namespace Untelgin {

// Wrappers that call an entry themselves store 0 when it is missing, so 0 alone does not tell a
// refused command from one that was not sent. Read it before the next driver call.
extern int iRetornoElgin; // return code of the last library call

bool CarregarBiblioteca(const QString &pastaPrograma);

bool Elg_AnalisarRetorno(int iRetorno, bool bExibirMsg);
bool Elg_VerificaECFLigado();
// Folder in which the readings look for the texts left by the library, such as impressao.txt and
// Retorno.txt.
QString Elg_PathRetorno();

// Fiscal coupon
bool Elg_AbrirCupom(const QString &sDocumento);
bool Elg_AbrirCupomMFD(const QString &sDocumento, const QString &sNome, const QString &sEndereco);
bool Elg_IdentificaConsumidor(const QString &sDocumento, const QString &sNome, const QString &sEndereco);
bool Elg_IdentificarConsumidor(const QString &sDocumento);
// One item as the texts sent to the printer. The defaults mean no discount (0 percent) and two
// decimal places, so a caller without a discount leaves those fields alone.
struct DadosRegistrarItem
{
    QString sCodigo{};
    QString sDescricao{};
    QString sAliquota{};
    QString sReservado{};
    QString sQuantidade{};
    int iCasasDecimais = 2;
    QString sValorUnitario{};
    QString sTipoDesconto = QStringLiteral("%");
    QString sDesconto = QStringLiteral("0");
    QString sUnidade{};
};
bool Elg_RegistrarItem(const DadosRegistrarItem &Item);
bool Elg_CancelarItem(const QString &sItem);
bool Elg_UltimoItemVendido(int &iNumero, bool bExibir);
bool Elg_SubTotalCupomFiscal(QString &sSubTotal);
bool Elg_TotalizarCupom(const QString &sAcrescimoDesconto, const QString &sTipo, const QString &sValor);
bool Elg_EfetuarFormaPagto(const QString &sForma, const QString &sValor);
bool Elg_TerminarFechatoCupom(const QString &sMensagem);
bool Elg_FinalizarCupom(const DadosFinalizarCupomECF &Cupom);
bool Elg_CancelarCupom(bool bVerificarStatus, bool bExibir);
bool Elg_CupomFiscalAberto(bool &bErroComunicacao);
bool Elg_NumeroCupom(QString &sCOO);
bool Elg_AbrirGaveta();
bool Elg_AcionaGuilhotina();

// Day, cash, non-fiscal documents, reports and programming
bool Elg_AberturaDoDia(const QString &sValor, const QString &sForma);
bool Elg_ValidarAbrirDiaECF();
// Here and in Elg_ZPendente the result says whether the state could be read, and the state comes
// in the reference, which keeps its old value on failure. Elg_RelGerencialAberto and
// Elg_ComprovanteNFNaoVinculadoAberto return the state itself, so their false also covers a failed
// reading.
bool Elg_DiaAberto(bool &bAberto);
bool Elg_ZPendente(bool &bPendente);
bool Elg_LeituraX();
bool Elg_ReducaoZ(const QString &sData);
bool Elg_Sangria(const QString &sValor);
bool Elg_Suprimento(const QString &sValor, const QString &sForma);
// Indexes count from 0 in both totaliser functions; this one gives an integer, the next a text of
// two digits such as "03".
bool Elg_RegistrarTotalizadorNaoFiscal(const QString &sDescricao, int &iIndice);
bool Elg_RetornaIndiceComprovanteNaoFiscal(const QString &sDescricao, QString &sIndice);
bool Elg_RecebimentoNaoFiscal(const QString &sCPF, const QString &sNome, const QString &sEndereco,
                              const QString &sIndice, const QString &sMensagem, const QStringList &slValores,
                              const QStringList &slFormas);
bool Elg_ComprovanteNFNaoVinculadoAberto();
bool Elg_AbrirCupomNFV(const QString &sForma, const QString &sValor, const QString &sCOO);
bool Elg_ImprimirTextoNF(const QString &sTexto);
bool Elg_FecharCupomNFV(bool bVerStatus);
bool Elg_EstornarCNFV(const QString &sCPF, const QString &sNome, const QString &sEndereco, bool bExibir);
bool Elg_AbrirRelGerencial();
bool Elg_MFD_AbrirRelGerencial(const QString &sNome);
bool Elg_RelGerencial(const QString &sTexto);
bool Elg_ImprTextoRelGerencial(const QString &sTexto);
bool Elg_RelGerencialAberto();
bool Elg_ProgramarAliquota(const QString &sAliquota);
bool Elg_ProgramarRelatorioGerencial(const QString &sIndice, const QString &sNome);
bool Elg_ProgramarFormaPagamento(const QString &sNome, const QString &sVinculado);
bool Elg_ProgramarHorarioVerao();
bool Elg_ProgramarArredondamento(bool bExibir);
bool Elg_ProgramarTruncamento(bool bExibir);
bool Elg_RetornarFormasPagtoECF(QString &sFormas);
bool Elg_RetornarAliquotas(QString &sAliquotas);

// Readings, counters and legal files
bool Elg_LeituraMFData(const QString &sInicio, const QString &sFim, bool bCompleta);
bool Elg_LeituraMFReducao(const QString &sInicio, const QString &sFim, bool bCompleta);
bool Elg_LeituraMFDataSerial(const QString &sInicio, const QString &sFim, const QString &sNomeArquivo, bool bCompleta);
bool Elg_LeituraMFReducaoSerial(const QString &sInicio, const QString &sFim, const QString &sNomeArquivo, bool bCompleta);
bool Elg_DownloadMFD(const QString &sNomeArquivo, const QString &sTipo, const QString &sInicio, const QString &sFim);
bool Elg_DownloadMFDbinario(const QString &sNomeArquivo);
bool Elg_DownloadMFbinario(const QString &sNomeArquivo);
bool Elg_ArquivoMFD(const QString &sTipo, const QString &sInicio, const QString &sFim, const QString &sNomeArquivo,
                    bool bLeituraMF);
bool Elg_GerarRegistrosCAT52(const QString &sNomeArquivo, const QDate &dDataInicial, const QDate &dDataFinal);
bool Elg_RelTipo60Mestre();
bool Elg_RelTipo60Analitico();
// Dates come out as "dd/mm/yy" and times as "hh:mm:ss"; Elg_DataHoraSB differs in giving the year
// four digits.
bool Elg_DataHoraImpressora(QString &sData, QString &sHora);
bool Elg_DataHoraReducao(QString &sData, QString &sHora);
bool Elg_DataMovimento(QString &sData);
bool Elg_DataHoraSB(QString &sData, QString &sHora);
bool Elg_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao);
bool Elg_NumSerie(QString &sNumSerie);
bool Elg_MFAdicional(QString &sSigla);
bool Elg_NumeroECF(QString &sNumero);
bool Elg_NumeroUsuario(QString &sNumero);
bool Elg_ObterCNPJ_IE(QString &sCNPJ, QString &sIE);
bool Elg_ObterIM(QString &sIM);
bool Elg_ObterRazaoSocial(QString &sRazaoSocial);
bool Elg_NumeroGNF(QString &sGNF);
bool Elg_NumeroGRG(QString &sGRG);
bool Elg_NumeroCDC(QString &sCDC);
bool Elg_NumeroCER(const QString &sNome, QString &sCER);
bool Elg_NumeroGT(QString &sGT);
bool Elg_ObterCRZ(QString &sCRZ);
// With bAnalisar false the return code is not judged and the function answers true, so the value
// has to be examined by the caller.
bool Elg_VendaBruta(QString &sValor, bool bAnalisar);
bool Elg_ObterVendaBrutaDiariaUltimaRZ(QString &sValor);
bool Elg_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                             QString &sDataMovimento);
bool Elg_ParamDescontoISSQN(QString &sParametro);
bool Elg_TipoUltimoDocumento(QString &sTipo);

} // namespace Untelgin
