// The general settings of the demo store: a key changed on each page saved and read back, the
// save checks refusing with their page and field (writing nothing), the rules between the keys,
// the 24-hour switch kept enciphered, the settings file, the help line, and the running program
// following a saved setting.
#include "ConfigGeralTeste.h"

#include "backoffice/config/geral/ConfigGeral.h"
#include "backoffice/config/geral/Paginas.h"
#include "backoffice/config/geral/ui/TfrmConfigGeral.h"
#include "core/TMDIdentity.h"
#include "core/startup/Pastas.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMD.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <string>

namespace {

TEST_F(ConfigGeralTeste, UmaChaveDeCadaPaginaGravadaERelida)
{
    // One key per page, with the value its control stores.
    const std::vector<std::pair<const char *, const char *>> casos = {
        {"CFG_AUTABRIRGAVETA", "S"},                  // Configuração I
        {"CFG_EXIBIRFATVENDAS", "S"},                 // Configuração II
        {"CFG_EMAILAUTENTICA", "T"},                  // Configuração III
        {"CFG_GERENCIADORIMPRESSAO", "S"},            // Configuração IV
        {"CFG_REDCXCANCBAL", "3"},                    // Redução de Caixa
        {"CFG_FECCXEXIBCONT", "S"},                   // Fechamento de Caixa
        {"CFG_CXDIARVLRZERADO", "S"},                 // Caixa Diário
        {"CFG_NUMEROVIASSANGRIA", "2"},               // Sangria / Suprimento
        {"CFG_COMBIMPLINHADPI", "S"},                 // Combinação
        {"CFG_EXIBCONFIREXCLUCOMPOSICAO", "S"},       // Composição
        {"CFG_AUTCTACLIENTE", "S"},                   // Conta Cliente
        {"CFG_CTESERVIDOR", "oracle-catraca"},        // Catraca Eletrônica
        {"CFG_EXPARQCAT52AUTO", "S"},                 // Exportação de Dados
        {"CFG_USUARIOPERIODOTROCASENHA", "30"},       // Segurança
        {"CFG_COPIARARQMOV", "S"},                    // Comunicador
        {"CFG_M2RODCUP", "Volte sempre, d'Ávila"},    // Cabeçalho & Rodapé (a quote kept as typed)
        {"CFG_LayoutVendaImgGrp", "S"},               // Layout Venda (mixed-case key)
    };
    cg::Edicao e = carregada();
    for (const auto &[chave, valor] : casos)
        e.definir(QString::fromLatin1(chave), QString::fromUtf8(valor));
    const cg::ResultadoGravacao r = gravarConfirmando(e);
    ASSERT_TRUE(r.gravado()) << r.mensagem.toStdString();
    EXPECT_TRUE(e.alterados().empty());

    const cg::Edicao relida = carregada();
    for (const auto &[chave, valor] : casos) {
        EXPECT_EQ(relida.valor(QString::fromLatin1(chave)), QString::fromUtf8(valor)) << chave;
        // Stored under the key's own spelling.
        EXPECT_EQ(armazenado(QString::fromLatin1(chave)), QString::fromUtf8(valor)) << chave;
    }
}

TEST_F(ConfigGeralTeste, RecusaMostraPaginaECampoENadaGrava)
{
    struct Caso
    {
        std::vector<std::pair<const char *, const char *>> chaves;
        const char *mensagem;
        const char *pagina;
        const char *controle;
    };
    const std::vector<Caso> casos = {
        {{{"CFG_CIDADEPADRAO", " "}}, "Preencha o campo CIDADE PADRÃO.", "pgGeral", "edtCIDADEPADRAO"},
        {{{"CFG_CNV_PADRAO", "77"}}, "Código convênio não cadastrado.", "pgGeral", "cedCNVCodigo"},
        {{{"CFG_BALANCA", "S"}, {"CFG_QTDECASASDEC", "0"}},
         "A QTDE. DE CASAS DECIMAIS deve ser igual a 3, pois o sistema\nestá configurado para utilizar balança.", "pgGeral", "cbxQTDECASASDEC"},
        {{{"CFG_COMBPRODQTDMAX", "1"}}, "A quantidade máxima de combinação deve ser diferente de 1.", "pgCombinacao", "speCOMBPRODQTDMAX"},
        {{{"CFG_COMBPRODQTDMAX", "3"}, {"CFG_COMBPRODVLR", ""}}, "Selecione o TIPO DE VALOR da combinação de produto.", "pgCombinacao", "cbxCOMBPRODVLR"},
        {{{"CFG_SANGRIABLOQUEIO", "S"}, {"CFG_SANGRIABLOQUEIOVALOR", "0"}}, "Valor do bloqueio da venda deve ser maior que zero.", "pgGeral4",
         "edtCFG_SANGRIABLOQUEIOVALOR"},
        {{{"CFG_CTACLIENTE", "O"}, {"CFG_FINACTACLIENTE", "0"}}, "Preencha o campo FINALIZADOR DA CONTA CLIENTE.", "pgContaCliente",
         "cbxFinalizadorCTACliente"},
        {{{"CFG_EXPCUPOMVENDA", "S"}, {"CFG_EXPCUPOMVENDAPATH", "/nao-existe"}}, "Caminho Inválido. A Pasta selecionada não existe.",
         "pgExportacaoDados", "dirCFG_EXPCUPOMVENDAPATH"},
        {{{"CFG_FECCXSALVARAUTOMATICAMENTE", "S"}, {"CFG_FECCXPATHSALVARREL", ""}},
         "Preencha o campo CAMINHO PARA SALVAR O ARQUIVO DE RELATÓRIO DE FECHAMENTO DE CAIXA.", "pgFechamento", "ckbFECCXSALVARAUTOMATICAMENTE"},
        {{{"CFG_IMPSALDOCTA", "C"}}, "Existe informações de FTP de envio/recebimento de saldo para conta cliente não informado.",
         "pgExportacaoDados", "cbCFG_IMPSALDOCTA"},
        {{{"CFG_LOG", "S"}, {"CFG_LOGDIAS", "0"}}, "Digite o número de dias para armazenamento dos últimos logs.", "pgLog", "speLOGDIAS"},
        {{{"CFG_M1RODCUP", ""}}, "Preencha o campo RODAPÉ DE CUPOM.", "pgCabecalhoRodape", "edtM1RODCUP"},
        {{{"CFG_MOEDAPADRAO", "99"}}, "Código moeda não cadastrado.", "pgGeral2", "cedCFG_MOEDAPADRAO"},
        // Two faults: the first in the save's order is the one told.
        {{{"CFG_M1RODCUP", ""}, {"CFG_UFPADRAO", ""}}, "Preencha o campo UF PADRÃO.", "pgGeral", "cbxUFPADRAO"},
    };
    for (const Caso &k : casos) {
        cg::Edicao e = carregada();
        e.definir(QStringLiteral("CFG_AUTABRIRGAVETA"), QStringLiteral("S")); // a valid change that must not be written
        for (const auto &[chave, valor] : k.chaves)
            e.definir(QString::fromLatin1(chave), QString::fromUtf8(valor));
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        const cg::ResultadoGravacao r = cg::Gravar(e, gerente());
        EXPECT_EQ(r.estado, cg::ResultadoGravacao::Estado::Recusado) << k.mensagem;
        EXPECT_EQ(r.pagina, QString::fromLatin1(k.pagina)) << k.mensagem;
        EXPECT_EQ(r.controle, QString::fromLatin1(k.controle)) << k.mensagem;
        EXPECT_NE(armazenado(QStringLiteral("CFG_AUTABRIRGAVETA")), QStringLiteral("S")) << k.mensagem;
        prompter->verificarPendentes();
    }
}

TEST_F(ConfigGeralTeste, SemDireitoOuSemConfirmacaoNadaGrava)
{
    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_AUTABRIRGAVETA"), QStringLiteral("S"));
    cg::Contexto so_ver = gerente();
    so_ver.nivelAcesso = 1;
    prompter->permitirMensagem(Untfuncoes::TextoPermissaoNaoConcedida());
    EXPECT_EQ(cg::Gravar(e, so_ver).estado, cg::ResultadoGravacao::Estado::SemPermissao);
    EXPECT_TRUE(prompter->perguntas.isEmpty()); // neither checked nor asked

    prompter->responder(false, QStringLiteral("Confirma a alteração?"));
    EXPECT_EQ(cg::Gravar(e, gerente()).estado, cg::ResultadoGravacao::Estado::NaoConfirmado);
    EXPECT_NE(armazenado(QStringLiteral("CFG_AUTABRIRGAVETA")), QStringLiteral("S"));
    EXPECT_FALSE(e.alterados().empty()); // still on the screen for another try
}

TEST_F(ConfigGeralTeste, UmaChaveQueNaoGravaDeixaTodasComoEstavam)
{
    const QString antes = armazenado(QStringLiteral("CFG_M1RODCUP"));
    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_M1RODCUP"), QStringLiteral("Nova linha"));
    // Longer than the column holds: the database refuses this key.
    e.definir(QStringLiteral("CFG_MSGSEMINFOCPFDOCFISCAL"), QString(1200, QLatin1Char('x')));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    // The database layer's own box, then the screen's.
    prompter->esperarMensagemContendo(QStringLiteral("string right truncation"));
    prompter->esperarMensagem(QStringLiteral("Ocorreu um erro ao gravar, verifique suas configurações"));
    const cg::ResultadoGravacao r = cg::Gravar(e, gerente());
    EXPECT_EQ(r.estado, cg::ResultadoGravacao::Estado::Falhou);
    EXPECT_EQ(armazenado(QStringLiteral("CFG_M1RODCUP")), antes);
    EXPECT_TRUE(armazenado(QStringLiteral("CFG_MSGSEMINFOCPFDOCFISCAL")).isNull());
}

TEST_F(ConfigGeralTeste, RegrasEntreAsChaves)
{
    cg::Edicao e = carregada();
    // The scale weighs with three decimals.
    e.definir(QStringLiteral("CFG_BALANCA"), QStringLiteral("N"));
    e.definir(QStringLiteral("CFG_QTDECASASDEC"), QStringLiteral("0"));
    e.definir(QStringLiteral("CFG_BALANCA"), QStringLiteral("S"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_QTDECASASDEC")), QStringLiteral("3"));
    e.definir(QStringLiteral("CFG_BALANCA"), QStringLiteral("N"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_QTDECASASDEC")), QStringLiteral("3"));

    // The discount rule and the product selection exclude each other, both ways.
    e.definir(QStringLiteral("CFG_TRABVALORREFDESCTOPORITEM"), QStringLiteral("S"));
    e.definir(QStringLiteral("CFG_TRABREGRADESCONTO"), QStringLiteral("S"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_TRABVALORREFDESCTOPORITEM")), QStringLiteral("N"));
    e.definir(QStringLiteral("CFG_TRABVALORREFDESCTOPORITEM"), QStringLiteral("S"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_TRABREGRADESCONTO")), QStringLiteral("N"));

    // Unchecking a box takes the box that depends on it along.
    const std::vector<std::tuple<const char *, const char *, const char *>> dependentes = {
        {"CFG_DESCTRABCADASTRO", "CFG_DESCPERMITIRAPENASCAD", "N"},
        {"CFG_ENVIITEMESPEPROD", "CFG_PADRENVIITEMPROD", "N"},
        {"CFG_CTACLIENTECADCLI", "CFG_CTACLIENTEAUTCADCLI", "N"},
        {"CFG_CTACLIENTEIMPCOMPPOSVENDA", "CFG_CTACLIENTEIMPCOMPPOSVDCONF", "N"},
    };
    for (const auto &[pai, filho, depois] : dependentes) {
        e.definir(QString::fromLatin1(pai), QStringLiteral("S"));
        e.definir(QString::fromLatin1(filho), std::string(pai) == "CFG_ENVIITEMESPEPROD" ? QStringLiteral("E") : QStringLiteral("S"));
        e.definir(QString::fromLatin1(pai), QStringLiteral("N"));
        EXPECT_EQ(e.valor(QString::fromLatin1(filho)), QString::fromLatin1(depois)) << pai;
    }

    // The confirmation discount is a percentage.
    for (const auto &[digitado, fica] : std::vector<std::pair<const char *, const char *>>{{"150", "100"}, {"99", "99"}, {"-5", "0"}}) {
        e.definir(QStringLiteral("CFG_VALIDDESCTO"), QString::fromLatin1(digitado));
        EXPECT_EQ(e.valor(QStringLiteral("CFG_VALIDDESCTO")), QString::fromLatin1(fica)) << digitado;
    }

    // Enabling follows the boxes.
    const cg::Campo *prior = cg::campo(QStringLiteral("ccyCOMBPRIORQTDE"));
    ASSERT_TRUE(prior && prior->habilitado);
    e.definir(QStringLiteral("CFG_COMBPRODQTDE"), QStringLiteral("I"));
    e.definir(QStringLiteral("CFG_COMBPRIORIDADE"), QStringLiteral("S"));
    EXPECT_TRUE(prior->habilitado(e));
    e.definir(QStringLiteral("CFG_COMBPRODQTDE"), QStringLiteral("F"));
    EXPECT_FALSE(prior->habilitado(e));

    // While the combination's maximum is erased its controls keep what its last value gave them,
    // the loaded one until another is typed; each edition keeps its own, a copy takes it along and
    // a new edition where an old one stood starts afresh.
    const QString maximo = QStringLiteral("CFG_COMBPRODQTDMAX");
    struct Passo
    {
        const char *digitado;
        bool ativa;
    };
    for (const char *carregado : {"3", "0"}) {
        SCOPED_TRACE(carregado);
        definirConfig(maximo, QString::fromLatin1(carregado));
        cg::Edicao c = carregada();
        EXPECT_EQ(cg::CombinacaoAtiva(c), qstrcmp(carregado, "3") == 0);
        c.definir(maximo, QString());
        EXPECT_EQ(cg::CombinacaoAtiva(c), qstrcmp(carregado, "3") == 0);
        for (const Passo &p : {Passo{"0", false}, Passo{"", false}, Passo{"5", true}, Passo{"", true}, Passo{"1", false}, Passo{"", false}}) {
            c.definir(maximo, QString::fromLatin1(p.digitado));
            EXPECT_EQ(cg::CombinacaoAtiva(c), p.ativa) << p.digitado;
        }
    }
    definirConfig(maximo, QStringLiteral("0"));
    cg::Edicao a = carregada(), b = carregada();
    a.definir(maximo, QStringLiteral("4"));
    a.definir(maximo, QString());
    b.definir(maximo, QString());
    EXPECT_TRUE(cg::CombinacaoAtiva(a));
    EXPECT_FALSE(cg::CombinacaoAtiva(b));
    const cg::Edicao copia = a;
    EXPECT_TRUE(cg::CombinacaoAtiva(copia));
    a = carregada();
    a.definir(maximo, QString());
    EXPECT_FALSE(cg::CombinacaoAtiva(a));
    definirConfig(maximo, QString());
}

TEST_F(ConfigGeralTeste, ValoresEmDinheiroGravadosComoOsLeitoresLeem)
{
    EXPECT_EQ(cg::valorDinheiro(QStringLiteral("1.234,5")), QStringLiteral("1234.5"));
    EXPECT_EQ(cg::valorDinheiro(QStringLiteral("12,50")), QStringLiteral("12.50"));
    EXPECT_EQ(cg::valorDinheiro(QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(cg::exibirDinheiro(QStringLiteral("1234.5")), QStringLiteral("1234,50"));
    EXPECT_EQ(cg::exibirDinheiro(QString()), QString());
}

TEST_F(ConfigGeralTeste, LimiteDeLancamentoGravadoValeNaVenda)
{
    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_LIMITESUBTOTAL"), cg::valorDinheiro(QStringLiteral("5,00")));
    e.definir(QStringLiteral("CFG_TROCOMAX"), cg::valorDinheiro(QStringLiteral("20,00")));
    e.definir(QStringLiteral("CFG_TROCOMAXACAO"), QStringLiteral("N"));
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    ASSERT_TRUE(cg::RecarregarConfiguracoes());

    prompter->esperarMensagem(QStringLiteral("Não é permitido esse lançamento, pois o subtotal é superior a  R$ 5,00."));
    EXPECT_FALSE(md->ValidarSubTotalProdLancto(Currency::fromString(QStringLiteral("5.01"))));
    EXPECT_TRUE(md->ValidarSubTotalProdLancto(Currency(5)));
    // A change above the maximum is refused outright ("Não permitir").
    prompter->responder(false);
    EXPECT_FALSE(md->PermitirTroco(Currency(25), QStringLiteral("TC")));
    EXPECT_TRUE(md->PermitirTroco(Currency(20), QStringLiteral("TC")));
}

// The reload after a save takes the fiscal switches too; switches altered outside the program
// are told, and stay off.
TEST_F(ConfigGeralTeste, RecargaLeTambemAsChavesFiscais)
{
    auto chaves = md->LerMendroCfg();
    chaves[QStringLiteral("DCF_SINCRONISMO")] = QStringLiteral("S");
    ASSERT_TRUE(md->GravarMendroCfg(chaves));
    md->gb_Sincronismo = false;
    ASSERT_TRUE(cg::RecarregarConfiguracoes());
    EXPECT_TRUE(md->gb_Sincronismo);
    executar(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'X' WHERE LOJ_CODIGO = :L AND CFG_HABILITACAO = 'CFG_MD5MENDROCFG'"),
             {{"L", md->iLojaPadrao}});
    prompter->esperarMensagemContendo(QStringLiteral("foram alteradas fora do sistema."));
    EXPECT_FALSE(cg::RecarregarConfiguracoes());
    EXPECT_FALSE(md->gb_Sincronismo);
    chaves[QStringLiteral("DCF_SINCRONISMO")] = QStringLiteral("N");
    ASSERT_TRUE(md->GravarMendroCfg(chaves)); // the digest written again
    EXPECT_TRUE(cg::RecarregarConfiguracoes());
}

TEST_F(ConfigGeralTeste, Loja24HorasGuardadaCifrada)
{
    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_LOJA24H"), QStringLiteral("S"));
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    const QString guardado = armazenado(QStringLiteral("CFG_LOJA24H"));
    EXPECT_FALSE(guardado.isEmpty());
    EXPECT_NE(guardado.trimmed(), QStringLiteral("S"));
    ASSERT_TRUE(cg::RecarregarConfiguracoes());
    EXPECT_EQ(md->LerConfiguracaoCifrada(QStringLiteral("CFG_LOJA24H")), QStringLiteral("S"));
    EXPECT_TRUE(carregada().marcado(QStringLiteral("CFG_LOJA24H")));
}

TEST_F(ConfigGeralTeste, ArquivoDeConfiguracaoIdaEVolta)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("loja1.ini"));
    cg::Edicao e = carregada();
    QString erro;
    ASSERT_TRUE(cg::Exportar(e, arquivo, erro)) << erro.toStdString();
    const QString rodape = e.valor(QStringLiteral("CFG_M1RODCUP"));
    e.definir(QStringLiteral("CFG_M1RODCUP"), QStringLiteral("Trocado"));
    e.definir(QStringLiteral("CFG_CHAVENOVA"), QStringLiteral("x"));
    ASSERT_TRUE(cg::Importar(e, arquivo, erro)) << erro.toStdString();
    EXPECT_EQ(e.valor(QStringLiteral("CFG_M1RODCUP")), rodape);
    EXPECT_TRUE(e.valor(QStringLiteral("CFG_CHAVENOVA")).isNull());
    EXPECT_TRUE(armazenado(QStringLiteral("CFG_CHAVENOVA")).isNull()); // nothing written until saved

    QFile lixo(dir.filePath(QStringLiteral("lixo.ini")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("[geral]\nCFG_M1RODCUP=x\n");
    lixo.close();
    EXPECT_FALSE(cg::Importar(e, lixo.fileName(), erro));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_M1RODCUP")), rodape);
}

TEST_F(ConfigGeralTeste, LinhaDeAjudaEArvore)
{
    cg::Edicao e = carregada();
    EXPECT_EQ(cg::ajuda(QStringLiteral("ccyCOMBPRIORQTDE"), e), QStringLiteral(" Digite a quantidade para o produto de máxima prioridade."));
    EXPECT_NE(cg::ajuda(QStringLiteral("ccyCONFQTDE"), e), cg::ajuda(QStringLiteral("ccyCOMBPRIORQTDE"), e));
    EXPECT_EQ(cg::ajuda(QStringLiteral("CKBCFG_CTACLIENTEAUTDEBITO"), e),
              QStringLiteral("Indica se irá solicitar autorização de gerente p/ conceder o débito em conta cliente. "));
    EXPECT_EQ(cg::ajuda(QStringLiteral("cbxLoja"), e), QStringLiteral(" Selecione uma loja."));
    EXPECT_TRUE(cg::ajuda(QStringLiteral("ckbTrabRestHoraBalc"), e).isEmpty()); // a control without a text
    EXPECT_TRUE(cg::ajuda(QStringLiteral("naoExiste"), e).isEmpty());
    // Every control of the list explains itself, the integration pages' and the communicator's login too.
    // (controls the screen builds apart from the pages included; a listed control no page builds
    // has nothing to explain)
    const QSet<QString> daTela{QStringLiteral("cbxLoja"), QStringLiteral("edtUsuarioComunicador"), QStringLiteral("edtSenhaComunicador")};
    for (const QString &controle : cg::controlesComAjuda())
        if (cg::campo(controle) || daTela.contains(controle)) {
            EXPECT_FALSE(cg::ajuda(controle, e).trimmed().isEmpty()) << controle.toStdString();
        }
    // a help line that names the store's currency
    const QString moeda = md->sMOE_SIMBOLO;
    md->sMOE_SIMBOLO = QStringLiteral("US$");
    EXPECT_EQ(cg::ajuda(QStringLiteral("ckbCFG_CARFECHARZERADO"), e),
              QStringLiteral(" Indica se irá permitir fechar um cartão sem nenhum consumo (US$ 0,00)."));
    // while its caption keeps the real
    EXPECT_EQ(cg::campo(QStringLiteral("ckbCFG_CARFECHARZERADO"))->legenda,
              QStringLiteral("Permitir fechar um cartão com valor total igual a zero (R$ 0,00)"));
    md->sMOE_SIMBOLO = moeda;

    // The texts worded apart from the captions, the legends naming the current rate, and a
    // control the screen gives no text.
    const std::pair<const char *, const char *> proprias[] = {
        {"rgCFG_NFEAMBIENTE", " Selecione o ambiente de transmissão da NF-e. "},
        {"ckbREG61R", "Indica se é para gerar o registro 61-R no arquivo magnético. "},
        {"edtTEFID", "Campo somente leitura que indica qual o número da próxima identificação do TEF. "},
        {"cedCALLCLIENTEPADRAO", " Informe o cliente padrão para importação de pedido de Call-Center. "},
        {"cbxCFG_CALLTIPOLAYOUT", " Informe o tipo de layout a ser utilizado na importação de pedido de Call-Center. "},
        {"edtCFG_DOTZPARCEIRO", " Digite o código do parceiro."},
        {"cedCFG_NFCECFOPPADRAO", ""},
        {"edtTaxaServ", ""},
    };
    for (const auto &[controle, texto] : proprias)
        EXPECT_EQ(cg::ajuda(QString::fromLatin1(controle), e), QString::fromUtf8(texto)) << controle;
    for (const char *taxa : {"10", "12.5"}) {
        e.definir(QStringLiteral("CFG_MESTAXASERVICO"), QString::fromLatin1(taxa));
        for (const char *controle : {"edtCFG_MESLEGTXSERVICO", "edtCFG_CARLEGTXSERVICO"})
            EXPECT_EQ(cg::ajuda(QString::fromLatin1(controle), e),
                      QStringLiteral(" Indica a descrição (taxa de serviço %1) %, no cupom da venda mesa. ").arg(QString::fromLatin1(taxa)))
                << controle;
    }

    // Only nodes whose page exists; a parent shows its own page, or its first child's.
    const auto nos = cg::arvoreVisivel();
    auto no = [&](const QString &legenda) {
        const auto it = std::find_if(nos.begin(), nos.end(), [&](const cg::No &n) { return n.legenda == legenda; });
        return it == nos.end() ? QString() : it->objeto;
    };
    EXPECT_EQ(no(QStringLiteral("Geral")), QStringLiteral("pgGeral"));
    EXPECT_EQ(no(QStringLiteral("Caixa")), QStringLiteral("pgReducao"));
    EXPECT_EQ(no(QStringLiteral("Tipos de Venda")), QStringLiteral("pgTipoVendaSite"));
    EXPECT_EQ(no(QStringLiteral("Mesa")), QStringLiteral("pgVdMesa1"));
    EXPECT_EQ(no(QStringLiteral("Cartão III")), QStringLiteral("pgVdCartao3"));
    EXPECT_EQ(no(QStringLiteral("NF-e")), QStringLiteral("pgVdNfe"));
    EXPECT_EQ(no(QStringLiteral("NFC-e/S@T")), QStringLiteral("pgVdNFCe"));
}

// The homologated version of the fiscal software keeps only its pages in the tree, and on those
// pages hides and locks the fields it does not offer; the screen shows its own captions.
TEST_F(ConfigGeralTeste, VersaoHomologadaMostraSoSuasPaginasECampos)
{
    md->gb_SISTHMLG = true;
    QStringList legendas;
    for (const cg::No &n : cg::arvoreVisivel())
        legendas << QString(n.nivel, QLatin1Char('-')) + n.legenda;
    EXPECT_EQ(legendas, (QStringList{"Geral", "Combinação", "Composição", "Tipos de Venda", "-Balcão", "-Delivery", "-Mesa", "-Cartão", "-NF-e",
                                     "-NF Manual", "Sintegra", "Cabeçalho & Rodapé", "TEF", "Programa de Doação", "Segurança", "Zunt Food",
                                     "PAF", "Sangria / Suprimento"}));
    cg::Edicao e = carregada();
    // a field of the pages kept that the version does not offer, one inside a group it hides, and one it offers
    for (const auto &[controle, oferecido] : {std::pair{"ckbCFG_CLITRABCARTAO", false}, {"cbxBALPREVENDAIMPTRP", false},
                                              {"edtM1CABECCUP", false}, {"ccyCARVLRMESA", false}, {"edtM1RODCUPFISCAL", true},
                                              {"cbxFINAPADRAO", true}}) {
        const cg::Campo *c = cg::campo(QString::fromLatin1(controle));
        ASSERT_TRUE(c) << controle;
        EXPECT_EQ(!c->visivel || c->visivel(e), oferecido) << controle;
        EXPECT_EQ(!c->habilitado || c->habilitado(e), oferecido) << controle;
    }
    gerenteNaTela();
    {
        TfrmConfigGeral frm;
        ASSERT_TRUE(frm.PrepararLojas());
        bool geral = false, rodape = false;
        for (const QLabel *l : frm.findChildren<QLabel *>())
            geral = geral || l->text() == QStringLiteral("Geral");
        for (const QGroupBox *g : frm.findChildren<QGroupBox *>())
            rodape = rodape || g->title() == QStringLiteral("Rodapé de cupom fiscal");
        EXPECT_TRUE(geral);
        EXPECT_TRUE(rodape);
        EXPECT_FALSE(frm.findChild<QCheckBox *>(QStringLiteral("ckbCFG_CLITRABCARTAO"))->isVisibleTo(&frm));
    }
    md->gb_SISTHMLG = false;
    const auto nos = cg::arvoreVisivel();
    EXPECT_TRUE(std::any_of(nos.begin(), nos.end(), [](const cg::No &n) { return n.legenda == QStringLiteral("Configuração I"); }));
    const cg::Campo *c = cg::campo(QStringLiteral("ckbCFG_CLITRABCARTAO"));
    EXPECT_TRUE(c->visivel(e) && c->habilitado(e));
}

TEST_F(ConfigGeralTeste, TelaSegueAsRegrasEMostraOCampoRecusado)
{
    gerenteNaTela();
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    EXPECT_EQ(frm.paginaAtual(), QStringLiteral("pgGeral"));
    auto *balanca = frm.findChild<QCheckBox *>(QStringLiteral("ckbBALANCA"));
    auto *casas = frm.findChild<QComboBox *>(QStringLiteral("cbxQTDECASASDEC"));
    ASSERT_TRUE(balanca && casas);
    balanca->setChecked(false);
    casas->setCurrentIndex(0);
    balanca->setChecked(true);
    EXPECT_EQ(casas->currentText(), QStringLiteral("3"));
    EXPECT_FALSE(casas->isEnabled());

    // A refusal shows the page that holds the field.
    auto *rodape = frm.findChild<QLineEdit *>(QStringLiteral("edtM1RODCUP"));
    ASSERT_TRUE(rodape);
    rodape->clear();
    prompter->esperarMensagem(QStringLiteral("Preencha o campo RODAPÉ DE CUPOM."));
    EXPECT_FALSE(frm.Salvar());
    EXPECT_EQ(frm.paginaAtual(), QStringLiteral("pgCabecalhoRodape"));
}

TEST_F(ConfigGeralTeste, ExemploDaEtiquetaDeBalanca)
{
    struct Caso { const char *nome; const char *modelo; const char *campos[5]; const char *exemplo; };
    const Caso casos[] = {
        {"code then quantity", "Q", {"2", "5", "7", "5", "3"}, "2CCCCCQQQQQ0X"},
        {"the second field wins where they overlap", "Q", {"2", "5", "5", "5", "3"}, "2CCCQQQQQ000X"},
        {"total", "T", {"2", "5", "7", "5", "2"}, "2CCCCCTTTTT0X"},
        {"a blank decimals field", "Q", {"2", "5", "7", "5", ""}, "2???????????X"},
        {"a blank code start", "T", {"", "5", "7", "5", "2"}, "2???????????X"},
        {"past the last cell", "Q", {"10", "9", "1", "0", "0"}, "200000000CCCC"},
    };
    const char *chaves[5] = {"CFG_POSINICIALCODIGO", "CFG_QTDEDIGITOSCODIGO", "CFG_POSINICIALQTDETOTAL", "CFG_QTDEDIGITOSQTDETOTAL",
                             "CFG_QTDECASASDECQTDETOTAL"};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        cg::Edicao e = carregada();
        e.definir(QStringLiteral("CFG_MODELOETIQUETA"), QString::fromLatin1(c.modelo));
        for (int i = 0; i < 5; ++i)
            e.definir(QString::fromLatin1(chaves[i]), QString::fromLatin1(c.campos[i]));
        EXPECT_EQ(cg::ExemploEtiqueta(e), QString::fromLatin1(c.exemplo));
    }
}

TEST_F(ConfigGeralTeste, TelaMostraOExemploDaEtiquetaEOsGruposDosCampos)
{
    for (const auto &[chave, valor] : std::vector<std::pair<const char *, const char *>>{
             {"CFG_ETIQUETACODBARRAS", "S"}, {"CFG_MODELOETIQUETA", "Q"}, {"CFG_POSINICIALCODIGO", "2"}, {"CFG_QTDEDIGITOSCODIGO", "5"},
             {"CFG_POSINICIALQTDETOTAL", "7"}, {"CFG_QTDEDIGITOSQTDETOTAL", "5"}, {"CFG_QTDECASASDECQTDETOTAL", "3"}})
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"K", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
    gerenteNaTela();
    TfrmConfigGeral frm;
    const auto exemplo = [&] {
        QString t;
        for (int i = 1; i <= 13; ++i) {
            auto *cel = frm.findChild<QLabel *>(QStringLiteral("pnlD%1").arg(i));
            t += cel ? cel->text() : QStringLiteral("-");
        }
        return t;
    };
    EXPECT_EQ(exemplo(), QStringLiteral("2???????????X")); // as created
    ASSERT_TRUE(frm.PrepararLojas());
    EXPECT_EQ(exemplo(), QStringLiteral("2CCCCCQQQQQ0X")); // built on load, the box being checked

    QStringList titulos;
    for (QGroupBox *g : frm.findChildren<QGroupBox *>())
        titulos << g->title();
    EXPECT_TRUE(titulos.contains(QStringLiteral(" Campo \"Código Prod.\" "))) << titulos.join('|').toStdString();
    auto *qtde = frm.findChild<QGroupBox *>(QStringLiteral("grpQtdeTotal"));
    ASSERT_NE(qtde, nullptr);
    EXPECT_EQ(qtde->title(), QStringLiteral(" Campo \"Quantidade\" "));

    // Choosing the model captions the second group and rebuilds the example.
    auto *modelo = frm.findChild<QComboBox *>(QStringLiteral("cbxCFG_MODELOETIQUETA"));
    ASSERT_NE(modelo, nullptr);
    modelo->setCurrentIndex(1);
    emit modelo->activated(1);
    EXPECT_EQ(qtde->title(), QStringLiteral(" Campo \"Vlr. Total\" "));
    EXPECT_EQ(exemplo(), QStringLiteral("2CCCCCTTTTT0X"));
    // Leaving an edit blank shows the unknown example.
    auto *casas = frm.findChild<QLineEdit *>(QStringLiteral("edtCFG_QTDECASASDECQTDETOTAL"));
    ASSERT_NE(casas, nullptr);
    casas->clear();
    emit casas->editingFinished();
    EXPECT_EQ(exemplo(), QStringLiteral("2???????????X"));
}

// A refusal of the combination page shows its page before its message; any other page's after it
// (by the screen), so the save tells nothing of the page.
TEST_F(ConfigGeralTeste, RecusaDaCombinacaoMostraAPaginaAntesDaMensagem)
{
    cadastrosDasIntegracoes();
    // Every site sale-type code of the sale modes given (91 to 95 by kind), Zunt Food delivering.
    const std::vector<std::pair<const char *, const char *>> site = {
        {"CFG_TIPOVENDAGERAL", "S"}, {"CFG_TVSBALCAO", "91"}, {"CFG_TVSDELIVERY", "92"}, {"CFG_TVSMESA", "93"},
        {"CFG_TVSCARTAO", "94"}, {"CFG_TVSMANUALBALCAO", "95"}, {"CFG_TVSMANUALDELIVERY", "95"}, {"CFG_TVSMANUALMESA", "95"},
        {"CFG_TVSMANUALCARTAO", "95"}, {"CFG_ZUNTFOODAPP", "S"}, {"CFG_ZFDAPPDELIVERY", "S"}, {"CFG_TVSAPPDELIVERY", ""}};
    auto semBalcao = site;
    semBalcao[1].second = "";
    const struct { std::vector<std::pair<const char *, const char *>> chaves; const char *mensagem, *pagina; bool antes; } casos[] = {
        {{{"CFG_COMBPRODQTDMAX", "1"}}, "A quantidade máxima de combinação deve ser diferente de 1.", "pgCombinacao", true},
        {{{"CFG_CIDADEPADRAO", " "}}, "Preencha o campo CIDADE PADRÃO.", "pgGeral", false},
        // the online-ordering delivery without its sale-type code: its page first
        {site,
         "A loja está configurada para trabalhar com o tipo de entrega \"Delivery\" na integração com o Zunt Food. "
         "É necessário informar o tipo de venda site para este tipo de entrega.",
         "pgTipoVendaSite", true},
        // a sale mode's code missing on the same page: the message first
        {semBalcao, "Selecione o \"Código Venda Site\" para \"Venda Balcão\".", "pgTipoVendaSite", false},
    };
    for (const auto &c : casos) {
        cg::Edicao e = carregada();
        for (const auto &[chave, valor] : c.chaves)
            e.definir(QString::fromLatin1(chave), QString::fromLatin1(valor));
        cg::Contexto ctx = gerente();
        QStringList mostradas;
        size_t mensagensAntes = 0;
        ctx.mostrarPagina = [&](const QString &pagina) {
            mostradas << pagina;
            mensagensAntes = prompter->mensagens.size();
        };
        const size_t inicio = prompter->mensagens.size();
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        const cg::ResultadoGravacao r = cg::Gravar(e, ctx);
        EXPECT_EQ(r.estado, cg::ResultadoGravacao::Estado::Recusado) << c.mensagem;
        EXPECT_EQ(r.pagina, QString::fromLatin1(c.pagina)) << c.mensagem;
        EXPECT_EQ(!mostradas.isEmpty(), c.antes) << c.mensagem;
        if (c.antes) {
            EXPECT_EQ(mostradas, QStringList{QString::fromLatin1(c.pagina)});
            EXPECT_EQ(mensagensAntes, inicio); // nothing said yet when the page came up
        }
        prompter->verificarPendentes();
    }
}

// The CAT-52 export names the folder the reduction writes its files to (under the data folder),
// and the FTP data of the balance exchange show only when an exchange is chosen.
TEST_F(ConfigGeralTeste, ExportacaoMostraAPastaDaCat52EOFtpSoComImportacao)
{
    gerenteNaTela();
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    auto *cat52 = frm.findChild<QLineEdit *>(QStringLiteral("lblCat52"));
    ASSERT_NE(cat52, nullptr);
    EXPECT_EQ(cat52->text(), QDir::toNativeSeparators(Pastas::gravacao(*md, QStringLiteral("CAT-52")) + QLatin1Char('/')));
    EXPECT_FALSE(cat52->isEnabled());
    frm.ExibirPagina(QStringLiteral("pgExportacaoDados"));
    auto *usuario = frm.findChild<QLineEdit *>(QStringLiteral("edtCFG_IMPSALDOCTAUSUARIOENVIO"));
    ASSERT_NE(usuario, nullptr);
    auto *importacao = frm.findChild<QComboBox *>(QStringLiteral("cbCFG_IMPSALDOCTA"));
    ASSERT_NE(importacao, nullptr);
    for (const auto &[indice, oculto] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {0, true}}) {
        importacao->setCurrentIndex(indice);
        emit importacao->activated(indice);
        EXPECT_EQ(usuario->isHidden(), oculto) << indice;
    }
}

} // namespace

// An unknown agreement code is refused each time its edit is left, also when it is left again
// unchanged, and Enter on it stays; a registered code moves on without a word.
TEST_F(ConfigGeralTeste, UmCodigoDesconhecidoERecusadoACadaSaida)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 5, 'EMPRESA') "
                            "MATCHING (LOJ_CODIGO, CNV_CODIGO)"));
    executar(QStringLiteral("DELETE FROM CADCONVENIO WHERE LOJ_CODIGO = 1 AND CNV_CODIGO = 77"));
    gerenteNaTela();
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    frm.show();
    QApplication::setActiveWindow(&frm);
    frm.ExibirPagina(QStringLiteral("pgGeral"));
    auto *ed = frm.findChild<QLineEdit *>(QStringLiteral("cedCNVCodigo"));
    ASSERT_NE(ed, nullptr);
    const auto tecla = [](QWidget *w, int k, const QString &texto = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &e);
    };
    const auto digitar = [&](const char *codigo) {
        ed->setFocus();
        ed->selectAll();
        tecla(ed, Qt::Key_Delete);
        for (const char ch : std::string(codigo))
            tecla(ed, Qt::Key_0 + (ch - '0'), QString(QChar::fromLatin1(ch)));
        ASSERT_EQ(ed->text(), QString::fromLatin1(codigo));
    };
    digitar("77");
    for (int vez = 1; vez <= 2; ++vez) {
        prompter->esperarMensagem(QStringLiteral("Código convênio não cadastrado."));
        tecla(ed, Qt::Key_Tab);
        prompter->verificarPendentes();
        EXPECT_EQ(QApplication::focusWidget(), ed) << vez;
    }
    prompter->esperarMensagem(QStringLiteral("Código convênio não cadastrado."));
    tecla(ed, Qt::Key_Return);
    prompter->verificarPendentes();
    EXPECT_EQ(QApplication::focusWidget(), ed);
    // another page shown meanwhile does not leave the field: no word, and the focus is not kept
    // on a field out of sight
    frm.ExibirPagina(QStringLiteral("pgGeral2"));
    EXPECT_NE(QApplication::focusWidget(), ed);
    frm.ExibirPagina(QStringLiteral("pgGeral"));

    digitar("5");
    tecla(ed, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), ed);
    auto *nome = frm.findChild<QLineEdit *>(QStringLiteral("cedCNVCodigo_nome"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QStringLiteral("EMPRESA"));
}

// The pager protocol's search looks by name first and lists the code before the name.
TEST_F(ConfigGeralTeste, PesquisaDoProtocoloDePagerPorNomePrimeiro)
{
    const cg::Campo *c = cg::campo(QStringLiteral("cedPPR_CODIGO"));
    ASSERT_TRUE(c);
    using Pares = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(c->consulta.ordens, (Pares{{QStringLiteral("Nome"), QStringLiteral("PPR_DESCRICAO")}, {QStringLiteral("Código"), QStringLiteral("PPR_CODIGO")}}));
    EXPECT_EQ(c->consulta.colunas, (Pares{{QStringLiteral("Código"), QStringLiteral("PPR_CODIGO")}, {QStringLiteral("Nome"), QStringLiteral("PPR_DESCRICAO")}}));
}
