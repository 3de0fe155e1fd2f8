#pragma once
// The Elgin fiscal-printer driver (model code 8) over the library Elgin, whose entries are
// named "ECF_" plus the command. Every call is logged with the tag "ELGIN" and every return code
// judged by Elg_AnalisarRetorno, which reads the status bytes ST1, ST2 and ST3 of a refusal.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct tFinalizadores;

namespace Untelgin {

extern int iRetornoElgin;   // return code of the last library call
extern int iST1, iST2; // status bytes of the last analysis

bool CarregarBiblioteca(const QString &pastaPrograma);

bool Elg_AnalisarRetorno(int iRetorno, bool bExibirMsg);
bool Elg_VerificaECFLigado();
bool Elg_AbrirPorta();
bool Elg_FecharPorta();
void Elg_LigaDesligaJanela(bool bPrimeira, bool bSegunda);
QString Elg_PathRetorno();

bool Elg_AbrirCupom(const QString &sCPF_CNPJ);
bool Elg_AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool Elg_IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool Elg_RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota,
                        const QString &sUnidade, const QString &sQuantidade, int iCasasDecimais,
                        const QString &sValorUnitario, const QString &sTipoDesconto, const QString &sDesconto);
bool Elg_CancelarItem(const QString &sNumeroItem);
bool Elg_CancelarCupom(bool bVerificarStatus, bool bExibirMsg);
bool Elg_TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor);
bool Elg_EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor);
bool Elg_TerminarFechatoCupom(const QString &sMensagem);
bool Elg_FinalizarCupom(const QString &sNumSerie, const QString &sCOO, const QString &sCCF,
                         const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValorAcresDesc,
                         const QList<tFinalizadores> &Finalizadores, const QStringList &slMensagem, bool bNaoUsado,
                         bool bBloquearEntrada);
bool Elg_CupomFiscalAberto(bool &bErroComunicacao);
bool Elg_SubTotalCupomFiscal(QString &sSubTotal);
bool Elg_UltimoItemVendido(int &iItem, bool bExibirMsg);
bool Elg_AbrirGaveta();
bool Elg_AcionaGuilhotina();

bool Elg_AberturaDoDia(const QString &sValor, const QString &sFormaPagto);
bool Elg_LeituraX();
bool Elg_ReducaoZ(const QString &sData);
bool Elg_ZPendente(bool &bPendente);
bool Elg_DiaAberto(bool &bDiaAberto);
bool Elg_AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO);
bool Elg_ImprimirTextoNF(const QString &sTexto);
bool Elg_FecharCupomNFV(bool bVerificarStatus);
bool Elg_ComprovanteNFNaoVinculadoAberto();
bool Elg_EstornarCNFV(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, bool bExibirMsg);
bool Elg_RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco,
                               const QString &sIndice, const QString &sMensagem, const QStringList &slValores,
                               const QStringList &slFormas);
bool Elg_CancelaRecebimentoNaoFiscalMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool Elg_RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice);
bool Elg_RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice);
bool Elg_Sangria(const QString &sValor);
bool Elg_Suprimento(const QString &sValor, const QString &sFormaPagto);
bool Elg_AbrirRelGerencial();
bool Elg_RelGerencial(const QString &sTexto);
bool Elg_ImprTextoRelGerencial(const QString &sTexto);
bool Elg_ProgramarAliquota(const QString &sAliquota);
bool Elg_ProgramarFormaPagamento(const QString &sNome, const QString &sSegundo);
bool Elg_ProgramarHorarioVerao();
bool Elg_ProgramarArredondamento(bool bExibirMsg);
bool Elg_ProgramarTruncamento(bool bExibirMsg);

bool Elg_NumeroCupom(QString &sCOO);
bool Elg_NumeroCCF(QString &sCCF);
bool Elg_NumeroCDC(QString &sCDC);
bool Elg_NumeroGNF(QString &sGNF);
bool Elg_NumeroGRG(QString &sGRG);
bool Elg_NumeroGT(QString &sGT);
bool Elg_ObterCRZ(QString &sCRZ);
bool Elg_NumeroECF(QString &sNumero);
bool Elg_NumeroUsuario(QString &sNumero);
bool Elg_NumSerie(QString &sNumSerie);
bool Elg_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao);
bool Elg_ObterCNPJ_IE(QString &sCNPJ, QString &sIE);
bool Elg_ObterIM(QString &sIM);
bool Elg_ObterRazaoSocial(QString &sRazaoSocial);
bool Elg_DataHoraImpressora(QString &sData, QString &sHora);
bool Elg_DataHoraReducao(QString &sData, QString &sHora);
bool Elg_DataMovimento(QString &sData);
bool Elg_VendaBruta(QString &sValor, bool bAnalisarRetorno);
bool Elg_TipoUltimoDocumento(QString &sTipo);
bool Elg_ParamDescontoISSQN(QString &sParametro);
bool Elg_RetornarAliquotas(QString &sAliquotas);
bool Elg_RetornarFormasPagtoECF(QString &sFormas);
bool Elg_NumeroCER(const QString &sRelatorio, QString &sCER);
bool Elg_DataMovimentoUltimaReducaoMFD(QString &sData);
bool Elg_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                              QString &sDataMovimento);
bool Elg_ObterVendaBrutaDiariaUltimaRZ(QString &sValor);
bool Elg_MFAdicional(QString &sLetra);
bool Elg_DataHoraSB(QString &sData, QString &sHora);

// Readings of the fiscal and detail memories, legal files (range kind "1" dates, "2" COO)
bool Elg_LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta);
bool Elg_LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta);
bool Elg_LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo,
                              bool bCompleta);
bool Elg_LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                                 bool bCompleta);
bool Elg_DownloadMFD(const QString &sArquivo, const QString &sTipo, const QString &sInicial, const QString &sFinal);
// Copies the library's own copy of the detail memory ("SWMFD.ini" names it).
bool Elg_DownloadMFDbinario(const QString &sArquivo);
bool Elg_DownloadMFbinario(const QString &sArquivo);
bool Elg_ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                     bool bLeituraMF);
bool Elg_GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData);
bool Elg_RelTipo60Mestre();
bool Elg_RelTipo60Analitico();

} // namespace Untelgin
