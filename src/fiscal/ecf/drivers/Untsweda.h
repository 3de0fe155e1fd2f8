#pragma once
// The Sweda fiscal-printer driver (model code 7) over the library CONVECF, whose entries are
// named "ECF_" plus the command. Every call is logged with the tag "SWEDA" and every return code
// judged by Swe1_AnalisarRetorno, which reads the status bytes ST1, ST2 and ST3 of a refusal.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct tFinalizadores;
struct DadosFinalizarCupomECF;

namespace Untsweda {

extern int iRetornoSweda;   // return code of the last library call
extern int iST1, iST2, iST3; // status bytes of the last analysis
extern int iErroExtendido;

bool CarregarBiblioteca(const QString &pastaPrograma);

bool Swe1_AnalisarRetorno(int iRetorno, bool bExibirMsg);
bool Swe1_AnalisarErroExtendido();
bool Swe1_VerificaECFLigado();
bool Swe1_AbrirPorta();
bool Swe1_FecharPorta();
void Swe1_LigaDesligaJanela(bool bPrimeira, bool bSegunda);
QString Swe1_PathRetorno();
// The library's settings files, where the library reads them and the start-up corrects them
// (Untecf::ConfigurarINISweda): "SWMFD.ini" in the system folder (Untfuncoes::SysSystemDir) and
// "CONVERSOR.INI" in the maker's folder (PastaSweda), "SWEDA" beside it, which also holds the
// library's legal files.
QString ArquivoSWMFD();
QString PastaSweda(); // ends with a separator
QString ArquivoConversor();

bool Swe1_AbrirCupom(const QString &sCPF_CNPJ);
bool Swe1_AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool Swe1_IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool Swe1_RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota,
                        const QString &sTipoQtde, const QString &sQuantidade, int iCasasDecimais,
                        const QString &sValorUnitario, const QString &sTipoDesconto, const QString &sDesconto);
bool Swe1_CancelarItem(const QString &sNumeroItem);
bool Swe1_CancelarCupom(bool bVerificarStatus, bool bExibirMsg);
bool Swe1_TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor);
bool Swe1_EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor);
bool Swe1_TerminarFechatoCupom(const QString &sMensagem);
bool Swe1_FinalizarCupom(const DadosFinalizarCupomECF &Cupom);
bool Swe1_CupomFiscalAberto(bool &bErroComunicacao);
bool Swe1_SubTotalCupomFiscal(QString &sSubTotal);
bool Swe1_UltimoItemVendido(int &iItem, bool bExibirMsg);
bool Swe1_AbrirGaveta();
bool Swe1_AcionaGuilhotina();

bool Swe1_AberturaDoDia(const QString &sValor, const QString &sFormaPagto);
bool Swe1_LeituraX();
bool Swe1_ReducaoZ(const QString &sData);
bool Swe1_ZPendente(bool &bPendente);
bool Swe1_DiaAberto(bool &bDiaAberto);
bool Swe1_AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO);
bool Swe1_ImprimirTextoNF(const QString &sTexto);
bool Swe1_FecharCupomNFV(bool bVerificarStatus);
bool Swe1_ComprovanteNFNaoVinculadoAberto();
bool Swe1_ComprovanteNFVinculadoAberto();
bool Swe1_EstornarCNFV(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, bool bExibirMsg);
bool Swe1_RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco,
                               const QString &sIndice, const QString &sMensagem, const QStringList &slValores,
                               const QStringList &slFormas);
bool Swe1_CancelaRecebimentoNaoFiscalMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool Swe1_RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice);
bool Swe1_RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice);
bool Swe1_Sangria(const QString &sValor);
bool Swe1_Suprimento(const QString &sValor, const QString &sFormaPagto);
bool Swe1_AbrirRelGerencial();
bool Swe1_RelGerencial(const QString &sTexto);
bool Swe1_ImprTextoRelGerencial(const QString &sTexto);
// Opens the management report by its name (its index from the library's settings).
bool Swe1_MFD_AbrirRelGerencial(const QString &sNomeRelatorio);
bool Swe1_ProgramarAliquota(const QString &sAliquota);
bool Swe1_ProgramarRelatorioGerencial(const QString &sIndice, const QString &sNome);
bool Swe1_ProgramarFormaPagamento(const QString &sNome, const QString &sSegundo);
bool Swe1_ProgramarHorarioVerao();
bool Swe1_ProgramarArredondamento(bool bExibirMsg);
bool Swe1_ProgramarTruncamento(bool bExibirMsg);

bool Swe1_NumeroCupom(QString &sCOO);
bool Swe1_NumeroCCF(QString &sCCF);
bool Swe1_NumeroCDC(QString &sCDC);
bool Swe1_NumeroGNF(QString &sGNF);
bool Swe1_NumeroGRG(QString &sGRG);
bool Swe1_NumeroGT(QString &sGT);
bool Swe1_ObterCRZ(QString &sCRZ);
bool Swe1_NumeroECF(QString &sNumero);
bool Swe1_NumeroUsuario(QString &sNumero);
bool Swe1_NumSerie(QString &sNumSerie);
bool Swe1_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao);
bool Swe1_ObterCNPJ_IE(QString &sCNPJ, QString &sIE);
bool Swe1_ObterIM(QString &sIM);
bool Swe1_ObterRazaoSocial(QString &sRazaoSocial);
bool Swe1_DataHoraImpressora(QString &sData, QString &sHora);
bool Swe1_DataHoraReducao(QString &sData, QString &sHora);
bool Swe1_DataMovimento(QString &sData);
bool Swe1_VendaBruta(QString &sValor, bool bAnalisarRetorno);
bool Swe1_TipoUltimoDocumento(QString &sTipo);
bool Swe1_ParamDescontoISSQN(QString &sParametro);
bool Swe1_RetornarAliquotas(QString &sAliquotas);
bool Swe1_RetornarFormasPagtoECF(QString &sFormas);
bool Swe1_NumeroCER(const QString &sRelatorio, QString &sCER);
bool Swe1_DataMovimentoUltimaReducaoMFD(QString &sData);
bool Swe1_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                              QString &sDataMovimento);
bool Swe1_ObterVendaBrutaDiariaUltimaRZ(QString &sValor);
bool Swe1_MFAdicional(QString &sLetra);
bool Swe1_DataHoraSB(QString &sData, QString &sHora);

// Readings of the fiscal and detail memories, legal files (range kind "1" dates, "2" COO)
bool Swe1_LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta);
bool Swe1_LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta);
bool Swe1_LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo,
                              bool bCompleta);
bool Swe1_LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                                 bool bCompleta);
bool Swe1_DownloadMFD(const QString &sArquivo, const QString &sTipo, const QString &sInicial, const QString &sFinal);
// Copies the library's own copy of the detail memory ("SWMFD.ini" names it).
bool Swe1_DownloadMFDbinario(const QString &sArquivo);
bool Swe1_DownloadMFbinario(const QString &sArquivo);
bool Swe1_ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                     bool bLeituraMF);
bool Swe1_GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData);
bool Swe1_RelTipo60Mestre();
bool Swe1_RelTipo60Analitico();

} // namespace Untsweda
