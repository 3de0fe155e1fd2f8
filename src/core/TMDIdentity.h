#pragma once
// Identity of this store, terminal, user and cash opening, and the program's folders.
// Filled at start from the INI files and the store/terminal rows.
#include "core/ParteAtual.h"
#include "core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <vector>

// The terminal's fiscal-printer model (CADECFMODELO).
struct tECFModelo
{
    int ECF_CODIGO = 0;
    int ECF_MODELO = 0;
    QString ECF_DESCRICAOMODELO;
    bool ECF_TERMICA = false;
    bool ECF_MFD = false;
    int ECF_ARREDONDAMENTO = 0;
};

// The legal data of the fiscal software (its file-list digest is printed on fiscal coupons).
struct tDadosPAF_ECF
{
    QString PAF_LAUDO, PAF_CNPJ, PAF_RAZAOSOCIAL, PAF_ENDERECO, PAF_BAIRRO, PAF_CEP, PAF_CIDADE, PAF_UF, PAF_TELEFONE,
        PAF_CONTATO;
    QString PAF_MD5EXEPRINCIPAL; // digest of the main program
    QString PAF_MD5RELACAOTXT;   // digest printed on fiscal documents
    QString PAF_IE, PAF_IM, PAF_NOMEPAF, PAF_VERSAOPAF, PAF_VERSAOER, PAF_EXEPRINCIPAL;
};

// One identification document kind offered by the store.
struct tDadosDocIdentificacao
{
    int DOI_CODIGO = 0;
    int DOI_CODVALIDACAO = 0;
    QString DOI_NOME;
    QString DOI_MASCARA;
};

// Emission type of the fiscal middleware.
enum TTipoEmissaoQfx { emNFC = 0, emSAT = 1, emNFC_SAT = 2, emSAT_NFC = 3 };

class TMDIdentity
{
public:
    // Session, store and day
    int iLOJ_CODIGO = 0;
    int iLojaPadrao = 0;
    int iPDV_CODIGO = 0;
    int iUSU_CODIGO = 0;
    QString sUSU_NOME;
    int iFUN_CODIGO = 0;
    QString sFUN_NOME;
    QDate dCAI_DATA;
    int iCAI_ABERTURA = 0;
    QTime gd_HrAbertura;
    int iDiaSemana = 0;
    QDate dMenorDataAberta;
    QDate dMaiorDataAberta;
    QDate dMenorDataAbertaSrvCx;  // the same, as the cash server's database has them
    QDate dMaiorDataAbertaSrvCx;
    bool bMultiLoja = false;

    // The machine
    QString sIP;
    QString sNomeMaquina;

    // Store data (CADLOJA)
    QString sLOJ_FANTASIA;
    QString sLOJ_RAZAOSOCIAL;
    QString sLOJ_CNPJ;
    QString sLOJ_ENDERECO;
    QString sLOJ_COMPL;
    QString sLOJ_BAIRRO;
    QString sLOJ_CIDADE;
    QString sLOJ_FONE;
    QString sLOJ_UF;
    QString sLOJ_IE;
    QString sLOJ_IM;
    QString sLOJ_IDENTPJEX;
    QString sLOJ_IDENTPJEXLEGENDA;
    int iLOJ_NRESTABELECIMENTO = 0;
    QString sLOJ_NRESTABLEGENDA;
    int iLOJ_CRT = 0;
    int iLOJ_PARTIMBNUMERO = 0;
    QDate dtLOJ_PARTIMBDATAINI;
    QDate dtLOJ_PARTIMBDATAFIM;
    int iLOJ_ANGFATNUMATUAL = 0;

    // Head office, synchronisation and replication
    QString sLOJ_CODFRSITE;
    QString sLOJ_CODLJSITE;
    QString sLOJ_CODFRSITEPOS;
    QString sLOJ_CODLJSITEPOS;
    int gi_CodiFran = 0;
    int gi_CodiLoja = 0;
    int gi_CodiServ = 0;
    QString gs_UsuaComu;
    QString gs_SenhComu;
    QString sSockets_IP;
    QString sSockets_IPAlternativo;
    int iSockets_Porta = 0;
    QString sStrSnh;        // cipher key of the exchange
    QString sStringBasica;  // cipher keys of the module (U_cipher holds them; copies set at start)
    QString sStringBasica2;
    QString sIPServidor;
    bool bREPLICADOR = false;

    // Call centre
    int iLOJ_CALLCODIGO = 0;
    QString sLOJ_EMPCALLCODIGO;
    bool gb_CallCent = false;
    bool bPDV_TRABCALLCENTER = false;

    // Currency (CADMOEDA, CADLOJA)
    QString sMOE_SIMBOLO;
    QString sMOE_NOME;
    int iLOJ_MOEDACUPOM = 0;
    QString sMOE_SIMBOLOcupom;
    QString sMOE_NOMEcupom;

    // Terminal switches (CADPDV)
    QString sPDV_DESCRICAO;
    bool bPDV_VDBALCAO = false;
    bool bPDV_VDMESA = false;
    bool bPDV_VDCARTAO = false;
    bool bPDV_VDDELIVERY = false;
    bool bPDV_VDMANUAL = false;
    QString sPDV_BALTERMAUTOATENDIMENTO;
    bool bPDV_BALFINALIZACAODIRETA = false;
    bool bPDV_BALEXIBIRCODPRODUTO = false;
    bool bPDV_BALEXIBIRPRODTELASEC = false;
    int iPDV_BALCODFINAAUTOATEND = 0;
    bool bPDV_AUTOATENDIMENTOFECHATO = false;
    bool bPDV_AUTOATENDIMENTOLANCTO = false;
    bool bPDV_TERMINALGARCOM = false;
    bool bPDV_TERMINALGARCOMTOUCH = false;
    bool bPDV_TLGCARTAO = false;
    bool bPDV_TLGCARTAOTOUCH = false;
    bool bPDV_MESNAOPERMITIRFECHATO = false;
    bool bPDV_MESNAOPERMITIRFECHPARCIAL = false;
    bool bPDV_CARNAOFECHAR = false;
    bool bPDV_CARSELECIONARSETOR = false;
    bool bPDV_TOUCHVDMESA = false;
    bool bPDV_TOUCHVDCARTAO = false;
    bool bPDV_TOUCHVDDELIVERY = false;
    bool bPDV_TOUCHVDMANUAL = false;
    bool bPDV_TOUCHVDBALCAO = false;
    bool bPDV_TOUCHOPERACIONAL = false;
    bool bPDV_TOUCHSANGRIA = false;
    bool bPDV_TOUCHSUPRIMENTO = false;
    bool bPDV_TOUCHLOGIN = false;
    bool bPDV_PAGER = false;
    int iPDV_TRP = 0;            // the production terminal whose display this terminal shows (0: none)
    bool bPDV_DOTZMAGNETICO = false;
    bool bPDV_CVALEFISCAL = false;
    int iPDV_CVALEFISCAL_TIPO = 0;
    bool bPDV_BALANCA = false;
    int iPDV_PESOBALANCA = 0;
    bool bPDV_PAUSAIMPRESSAO = false;
    int gi_LeftBtnResuGarc = 0;
    // Head-office sale-type codes
    int gi_CodiVendSiteBalc = 0;
    int gi_CodiVendSiteMesa = 0;
    int gi_CodiVendSiteCart = 0;
    int gi_CodiVendSiteDeli = 0;
    int gi_CodiVendSiteBalcManu = 0;
    int gi_CodiVendSiteDeliManu = 0;
    int gi_CodiVendSiteMesaManu = 0;
    int gi_CodiVendSiteCartManu = 0;
    int gi_CodiVendSiteAppDeli = 0;
    int gi_CodiVendSiteAppTake = 0;

    // Fiscal printer (PDVMendro.Ini, CADPDV, CADECF, CADECFMODELO)
    int iECF = 0;
    int iECFPorta = 0;
    int iECFVelocidade = 0;
    tECFModelo dDadosECF;
    tDadosPAF_ECF dDadosPAF_ECF;
    QString sNumeroSerieECF;
    int iNumeroECF = 0;
    QDateTime dDATA_ECF;
    QDateTime dtDataMovimentoECF;
    int iVEN_CRZ = -1;
    int iERROECF = 0;
    QString sMsgErroECF;
    bool bNaoValidarDatasECF = false;
    bool bECFRestaurouErro = false;
    QString sECFTipoQtde;
    QString sECF_CNPJ;
    QString sECF_IE;
    QString sIndiceTotDoacao;

    // Card payments (TEFCONFIG, CADPDV)
    QString sTEF_DTEF = QStringLiteral("N");
    QString sTEF_SITEF = QStringLiteral("N");
    QString sTEF_GP = QStringLiteral("N");
    bool bPDV_TEF = false;
    bool bPDV_TEFPADRAO = false;
    bool bPDV_TEFTECBAN = false;
    bool bPDV_TEFHIPERCARD = false;
    bool bSistemaTEF = false;
    bool bUtilizaTEF = false;
    bool bTEF_DEDICADO = false;
    bool bTEF_CAPTURACPFPINPAD = false;
    bool bTEF_CAPTURACPFFIDELIDADEPINPAD = false;
    bool bTEF_CONFIRMTOTVENDAPINPAD = false;
    bool bTEF_TRABCREDITO = false;
    bool bTEF_TRABCREDITOPARC = false;
    bool bTEF_TRABDEBITO = false;
    bool bTEF_TRABDEBITOPREDATADO = false;
    bool bTEF_TRABVOUCHER = false;
    QString sTEF_REQ;
    QString sTEF_RESP;
    QString sTEF_TBREQ;
    QString sTEF_TBRESP;
    QString sTEF_HCREQ;
    QString sTEF_HCRESP;
    int iTEF_QTDELINHAESPACAMENTO = 7;
    int iTEF_NUMVIAS = 0;
    QString sTEF_DTEFCUPOM;
    bool bTEF_TRABCARTAODIGITADO = false;
    bool bTEF_IMPAPENASVIACLIENTE = false;
    QString sTEF_CODIGOLOJA;
    QString sTEF_ENDERECOSERVIDOR;
    QString sPDV_TEFPORTAPINPAD;

    // Electronic invoices
    bool gb_NFCSAT = false;
    bool gb_PDVTrabNotaFiscCons = false;
    int iPDV_TIPOEMISSAOQFX = emNFC;
    bool bPDV_TRABCONFESPEC = false;
    QString sPDV_NFEQFXENDERECO;
    QString sPDV_NFEQFXPORTA;
    QString sPrefixTrib;
    QString sSufixTrib;
    QString sChavNFCE;
    QString sNumeProt;
    QDateTime dtDataHoraNotaNFCE;
    QString us_CamiNotaNfce;
    QString sMsgTributos;

    // Customer display and cash drawer (CADPDV, CADDISPLAY)
    bool bPDV_DISPLAY = false;
    int iPDV_DISPROTOCOLO = 0;
    bool bDISOPOS = false;
    int iPDV_DISPORTA = 0;
    int iPDV_DISVELOCIDADE = 0;
    int iPDV_DISPARIDADE = 0;
    int iPDV_DISBITSDADOS = 0;
    int iPDV_DISBITSPARADA = 0;
    QString sDIS_LIMPATEXTO;
    QString sDIS_POSICIONALINHA1;
    QString sDIS_POSICIONALINHA2;
    QString sPDV_ABERGAVETA;
    int iIMP_CODIGOGaveta = 0;
    int iPDV_PARNUMFATINI = 0;
    int iPDV_PARNUMFATFIM = 0;
    int iPDV_PARNUMFATATUAL = 0;
    bool bMsgValidadeTimbrado = true;
    bool bMsgIntervaloFatura = true;

    // Sale state and loyalty
    bool gb_GerouHoraAberVend = false;
    QDateTime gt_HoraAberVend;
    bool gb_PermProdRest = false;
    bool bBuscaQtdeItem = false;
    bool bCancVO = false;
    bool bCFGVO = false;
    QString sNome_ClientePesquisado;
    double gr_ValoDispResg = 0;
    QString gs_MensErroWSKirtFa;
    QString gst_RetoProgFide;

    // Identification documents of the store's country
    std::vector<tDadosDocIdentificacao> aDocIdentificacao;

    // Folders, each ending with a separator
    QString sPathExecApli;  // program folder
    QString sPathDados;     // data folder (holds Mendro.Ini); the folders below hang from it
    QString sPathINI;
    QString sPathECF;       // holds ECF.INI: the data folder, or the machine folder PDVMendro.Ini names
    QString sPathLOG;
    QString sPathLogPDV;
    QString sPathTMPRelatorio;
    QString sPathIntegracao;
    QString sPathAuditoria;
    QString sPathAuditoriaRetaguarda;
    QString sPathImagem;
    QString sCFG_PATHSINC;
    QString sPathFidelidade;
    QString sPathFidelidadeTemp;
    QString sPathCtaCliente;
    QString sPathCtaClienteTemp;
    QString sPathNFePDF;
    QString sPathNFeConfig;
    QString sPathNFeXML;
    QString sPathNFeCanc;
    QString sPathNFeInu;
    QString sPathArqsPAF;
    QString gs_PathArqRedZ;
    QString gs_PathArqEstoque;
    QString sPathImagemPainelSenha;
    QString sPathAlertaPainelSenha;
};

// The Identity part of the current module (`MDIdentity->...`), or of a given one (`MDIdentity(md)`).
extern const AcessoParte<TMDIdentity> MDIdentity;
