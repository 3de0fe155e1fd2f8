#pragma once
// The Bematech fiscal-printer driver (model codes 2 and 4): one function per printer operation,
// each wrapping the library entries bound by recBematechDLL. Every call is logged to the day's
// fiscal-printer log with the tag "BEMATECH"; every return code is judged by Bem1_AnalisarRetorno.
// Texts are single-byte texts at the library (ISO-8859-1); outputs are set as each function says.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TMDCore;

struct tFinalizadores;
struct DadosFinalizarCupomECF;

namespace Untbematech {

// Return code of the last library call.
extern int iRetornoBematech;
// Letter of the additional fiscal memory, written by the library.
extern char cLetraMFAdicional;

// Loads the main and detail-memory libraries by name: from the program folder, else from the
// system's library path. Answers the binding's result.
bool CarregarBibliotecas(const QString &pastaPrograma);
// The start-up step of the central data module for model codes 2 and 4: loads the libraries from
// the program folder, then creates the answer folder. Other codes load nothing.
// Answers whether the libraries were loaded.
bool CarregarNaCriacao(TMDCore &md);

// Connection, status and answers
bool Bem1_AnalisarRetorno(int iRetorno, bool bExibirMsg);
bool Bem1_VerificaECFLigado();
QString Bem1_PathRetorno();

// Fiscal coupon
bool Bem1_AbrirCupom(const QString &sCPF_CNPJ);
bool Bem1_AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool Bem1_IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool Bem1_RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota,
                        const QString &sQuantidade, const QString &sValorUnitario, const QString &sAcrescimo,
                        const QString &sDesconto, const QString &sIndiceDepartamento, const QString &sUnidade);
bool Bem1_CancelarItem(const QString &sNumeroItem);
bool Bem1_CancelarCupom(bool bVerificarStatus, bool bExibirMsg);
bool Bem1_TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor);
bool Bem1_EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor);
bool Bem1_TerminarFechatoCupom(const QString &sMensagem);
bool Bem1_FinalizarCupom(const DadosFinalizarCupomECF &Cupom);
bool Bem1_NumeroCupom(QString &sCOO);
bool Bem1_SubTotalCupomFiscal(QString &sSubTotal);
bool Bem1_CupomFiscalAberto(bool &bErroComunicacao);
bool Bem1_UltimoItemVendido(int &iItem, bool bExibirMsg);
bool Bem1_AbrirGaveta();
bool Bem1_AcionaGuilhotina();

// Day and cash
bool Bem1_AberturaDoDia(const QString &sValor, const QString &sFormaPagto);
bool Bem1_LeituraX();
bool Bem1_ReducaoZ(const QString &sDataMovimento);
bool Bem1_Sangria(const QString &sValor);
bool Bem1_Suprimento(const QString &sValor, const QString &sFormaPagto);

// Bound and unbound non-fiscal receipts, totalisers
bool Bem1_AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO);
bool Bem1_ImprimirTextoNF(const QString &sTexto);
bool Bem1_FecharCupomNFV(bool bVerificarStatus);
bool Bem1_EstornarCNFV(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, bool bExibirMsg);
bool Bem1_ComprovanteNFNaoVinculadoAberto();
bool Bem1_RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco,
                               const QString &sIndiceTotalizador, const QString &sMensagem,
                               const QStringList &slValores, const QStringList &slFormas);
bool Bem1_CancelaRecebimentoNaoFiscalMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco);
bool Bem1_RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice);
bool Bem1_RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice);

// Management reports
bool Bem1_RelGerencial(const QString &sTexto);
bool Bem1_AbrirRelGerencial();
bool Bem1_AbrirRelGerencial4200();
bool Bem1_ImprTextoRelGerencial(const QString &sTexto);
bool Bem1_MFD_AbrirRelGerencial(const QString &sNomeRelatorio);

// Programming and programmed lists
bool Bem1_ProgramarAliquota(const QString &sAliquota);
bool Bem1_ProgramarRelatorioGerencial(const QString &sIndice, const QString &sNome);
bool Bem1_ProgramarFormaPagamento(const QString &sFormaPagto, const QString &sOperacaoTEF);
bool Bem1_ProgramarHorarioVerao();
bool Bem1_ProgramarArredondamento(bool bExibirMsg);
bool Bem1_ProgramarTruncamento(bool bExibirMsg);
bool Bem1_RetornarFormasPagtoECF(QString &sFormas);
bool Bem1_RetornarAliquotas(QString &sAliquotas);

// Counters
bool Bem1_NumeroCCF(QString &sCCF);
bool Bem1_NumeroGNF(QString &sGNF);
bool Bem1_NumeroGRG(QString &sGRG);
bool Bem1_NumeroCDC(QString &sCDC);
bool Bem1_NumeroCER(const QString &sNomeRelatorio, QString &sCER);
bool Bem1_ObterCRZ(QString &sCRZ);
bool Bem1_NumeroGT(QString &sGT);

// Identity
bool Bem1_NumSerie(QString &sNumSerie);
bool Bem1_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao);
bool Bem1_NumeroECF(QString &sNumero);
bool Bem1_NumeroUsuario(QString &sNumero);
bool Bem1_ObterCNPJ_IE(QString &sCNPJ, QString &sIE);
bool Bem1_ObterIM(QString &sIM);
bool Bem1_ObterRazaoSocial(QString &sRazaoSocial);
bool Bem1_MFAdicional(QString &sLetra);
bool Bem1_DataHoraSB(QString &sData, QString &sHora, QString &sLetra);
bool Bem1_ParamDescontoISSQN(QString &sParametro);

// Dates and day data
bool Bem1_DataHoraImpressora(QString &sData, QString &sHora);
bool Bem1_DataHoraReducao(QString &sData, QString &sHora);
bool Bem1_DataMovimento(QString &sData);
bool Bem1_DataMovimentoUltimaReducaoMFD(QString &sData);
bool Bem1_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                              QString &sDataMovimento);
bool Bem1_DadosUltimaReducaoCV0909(QString &sDados);
// The month's SINTEGRA file the printer writes from its detail memory into sArquivo (report
// selector 3, the fixed header texts), through the serial port opened for it and closed after.
// PortaAberta false: the port did not open (nothing asked of the printer).
bool Bem1_RelatorioSintegraMFD(const QString &sArquivo, int iMes, int iAno, bool &PortaAberta);
bool Bem1_VendaBruta(QString &sValor, bool bAnalisarRetorno);
bool Bem1_ObterVendaBrutaDiariaUltimaRZ(QString &sValor);
bool Bem1_DiaAberto(bool &bDiaAberto);
bool Bem1_ZPendente(bool &bPendente);
bool Bem1_TipoUltimoDocumento(QString &sTipo);

// Readings of the fiscal and detail memories, legal files (range kind "1" dates, "2" COO)
bool Bem1_LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta);
bool Bem1_LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta);
bool Bem1_LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo,
                              bool bCompleta);
bool Bem1_LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                                 bool bCompleta);
bool Bem1_DownloadMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo);
bool Bem1_DownloadMFDbinario(const QString &sTipo, const QString &sInicial, const QString &sFinal,
                             const QString &sArquivo);
bool Bem1_DownloadMFbinario(const QString &sArquivo);
// The signed detail-memory file with its type-E records; true when the records were generated and
// the file signed.
bool Bem1_ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                     bool bLeituraMF);
bool Bem1_GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData);
bool Bem1_RelTipo60Mestre();
bool Bem1_RelTipo60Analitico();

// Restaurant printer (model code 4)
bool BemR_AbrirCupom(const QString &sCPF_CNPJ, const QString &sMesa);
bool BemR_RegistrarItem(const QString &sMesa, const QString &sCodigo, const QString &sDescricao,
                        const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario,
                        const QString &sAcresDesc, const QString &sValorAcresDesc);
bool BemR_CancelarItem(const QString &sMesa, const QString &sCodigo, const QString &sDescricao,
                       const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario,
                       const QString &sAcresDesc, const QString &sValorAcresDesc);
bool BemR_AbrirConferencia(const QString &sMesa);
bool BemR_FecharConferencia(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor);
bool BemR_TransferenciaMesa(const QString &sOrigem, const QString &sDestino);
bool BemR_ImprimirCardapio();
bool BemR_ImprimirRelMesasAbertas(int iTipo);
bool BemR_ImprimirTextoNF(const QString &sTexto);
// The items of a table's memory, read from the answer file the library writes for it
// ("retorno.txt": code;description;rate;quantity;unit price a line).
bool BemR_ItensMesa(const QString &sMesa, QStringList &Linhas);

} // namespace Untbematech
