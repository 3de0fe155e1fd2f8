#pragma once
// The Daruma fiscal-printer driver (model codes 1 and 3): one function per printer operation over
// the framework library bound by recDarumaDLL. Every call is logged to the day's fiscal-printer
// log with the tag "DARUMA" and every return code judged by DarF_AnalisarRetorno. An operation
// whose library entry is missing logs it and answers false.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TMDCore;
struct tFinalizadores;
struct DadosFinalizarCupomECF;

namespace Untdarumaframework {

// Loads the library from the program folder (else the system's search) for model codes 1 and 3.
bool CarregarNaCriacao(TMDCore &md);
bool CarregarBiblioteca(const QString &pastaPrograma);

// Settings of the framework
QString DarF_PathRetorno();
bool DarF_RetornaValorChave(const QString &sProduto, const QString &sChave, QString &sValor);
bool DarF_regAlterarValorFrameWork(const QString &sChave, const QString &sValor);
bool DarF_DefinirProdutoFrameWork(const QString &sProduto);
bool DarF_BuscarPortaECF();
bool DarF_AbrirSerial(const QString &sPorta, const QString &sVelocidade);
bool DarF_FecharSerial();
bool DarF_ProgramarArredondamento(bool bExibirMsg);
bool DarF_ProgramarTruncamento(bool bExibirMsg);

// Return analysis and status
bool DarF_AnalisarRetorno(int iRetorno, bool bExibirMsg);
int DarF_VerificarStatusImpressora(bool &bSemPapel, bool &bTampaAberta);
bool DarF_VerificaECFLigado();
bool DarF_UltimoComando(const QString &sFuncao, int &iErro, QString &sErro);
bool DarF_RetornaValor(const QString &sOperacao, const QString &sRotulo, const QString &sIndice, QString &sValor,
                       bool bExibirMsg);

// Information queries
bool DarF_NumeroGT(QString &sGT);
bool DarF_ObterCRZ(QString &sCRZ);
bool DarF_NumeroCRZ(QString &sCRZ);
bool DarF_NumeroCupom(QString &sCOO);
bool DarF_NumeroGNF(QString &sGNF);
bool DarF_NumeroCCF(QString &sCCF);
bool DarF_NumeroGRG(QString &sGRG);
bool DarF_ObterCER(int iIndice, QString &sCER);
bool DarF_NumeroCDC(QString &sCDC);
bool DarF_ComprovanteNFVinculadoAberto();
bool DarF_ComprovanteNFNaoVinculadoAberto();
bool DarF_UltimoItemVendido(int &iItem, bool bExibirMsg);
bool DarF_DataMovimento(QString &sData);
bool DarF_DiaAberto(bool &bDiaAberto);
bool DarF_NumSerie(QString &sNumSerie);
bool DarF_MFAdicional(QString &sLetra);
bool DarF_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao);
bool DarF_DataHoraSB(QString &sData, QString &sHora);
bool DarF_ObterCNPJ_IE(QString &sCNPJ, QString &sIE);
bool DarF_ObterIM(QString &sIM);
bool DarF_NumeroUsuario(QString &sNumero);
bool DarF_NumeroECF(QString &sNumero);
bool DarF_ParamDescontoISSQN(QString &sParametro);
bool DarF_RetornarFormasPagtoECF(QString &sFormas);
bool DarF_ObterIndiceRelGerencial(const QString &sNome, int &iIndice);
bool DarF_ObterRazaoSocial(QString &sRazaoSocial);
bool DarF_DataHoraReducao(QString &sData, QString &sHora);
bool DarF_DataHoraImpressora(QString &sData, QString &sHora);
bool DarF_RetornarAliquotas(QString &sAliquotas);
bool DarF_TipoUltimoDocumento(QString &sTipo);
bool DarF_VendaBruta(QString &sValor, bool bAnalisarRetorno);

// Fiscal coupon
bool DarF_AbrirCupom(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool DarF_IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool DarF_RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota,
                        const QString &sUnidade, const QString &sQuantidade, const QString &sValorUnitario,
                        const QString &sTipoDescAcresc, const QString &sValorDescAcresc);
bool DarF_CancelarItem(const QString &sNumeroItem);
bool DarF_CancelarCupom(bool bVerificarStatus, bool bExibirMsg);
bool DarF_EstornarCNFV(bool bExibirMsg);
bool DarF_SubTotalCupomFiscal(QString &sSubTotal);
bool DarF_TotalizarCupom(const QString &sTipo, const QString &sValor);
bool DarF_EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor);
bool DarF_TerminarFechatoCupom(const QString &sMensagem);
bool DarF_FinalizarCupom(const DadosFinalizarCupomECF &Cupom);
bool DarF_CupomFiscalAberto(bool &bErroComunicacao);
bool DarF_AbrirGaveta();
bool DarF_AcionaGuilhotina();

// Day, cash, non-fiscal and bound receipts, management reports, programming
bool DarF_LeituraX();
bool DarF_ReducaoZ(const QString &sData);
bool DarF_ZPendente(bool &bPendente);
bool DarF_AberturaDoDia(const QString &sValor, const QString &sFormaPagto);
bool DarF_Sangria(const QString &sValor);
bool DarF_Suprimento(const QString &sValor);
bool DarF_RegistrarTotalizadorNaoFiscal(const QString &sTotalizador);
bool DarF_RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice);
bool DarF_RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco,
                               const QString &sIndiceTotalizador, const QString &sMensagem,
                               const QStringList &slValores, const QStringList &slFormas);
bool DarF_CancelarRecebimentoNaoFiscal();
bool DarF_AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO);
bool DarF_ImprimirTextoNF(const QString &sTexto);
bool DarF_FecharCupomNFV(bool bVerificarStatus);
bool DarF_AbrirRelGerencial();
bool DarF_MFD_AbrirRelGerencial(const QString &sNome);
bool DarF_RelGerencial(const QString &sTexto);
bool DarF_ImprTextoRelGerencial(const QString &sTexto);
bool DarF_FecharGerencial(bool bVerificarStatus);
bool DarF_RGAberto();
bool DarF_LerRG(QString &sRelatorios);
bool DarF_NumeroCER(const QString &sNome, QString &sCER);
bool DarF_ProgramarAliquota(const QString &sAliquota);
bool DarF_ProgramarRelatorioGerencial(const QString &sNome);
bool DarF_ProgramarFormaPagamento(const QString &sNome);
bool DarF_ProgramarHorarioVerao();
bool DarF_Dual_VerificaStatus();

// Readings of the fiscal and detail memories, legal files, the last reduction's data and the
// type-60 data ("retorno.txt" of the answer folder)
bool DarF_LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta);
bool DarF_LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta);
bool DarF_LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo,
                              bool bCompleta);
bool DarF_LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                                 bool bCompleta);
// Kind "2" COO, otherwise dates.
bool DarF_DownloadMFD(const QString &sArquivo, const QString &sTipo, const QString &sInicial, const QString &sFinal);
// Kind "1" dates, otherwise COO.
bool DarF_DownloadMFDbinario(const QString &sTipo, const QString &sInicial, const QString &sFinal,
                             const QString &sArquivo);
bool DarF_DownloadMFbinario(const QString &sArquivo);
bool DarF_ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                     bool bLeituraMF);
// Kind 0 dates (QDate), 1 COO, 2 CRZ.
bool DarF_GerarRegistrosCAT52(int iTipo, const QVariant &vInicial, const QVariant &vFinal);
bool DarF_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                              QString &sDataMovimento);
bool DarF_ObterVendaBrutaDiariaUltimaRZ(QString &sValor);
bool DarF_DadosCompletosUltimaReducao(QString &sDados);
bool DarF_SalvarDadosUlimaReducao();
bool DarF_RelTipo60Mestre();
bool DarF_RelTipo60Analitico();

} // namespace Untdarumaframework
