// The product screen's save and delete.
#include "backoffice/catalogue/ui/TfrmCadProduto.h"
#include "backoffice/catalogue/CatalogoRetaguarda.h"

#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "backoffice/catalogue/Untfuncoes_cfopcst.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/db/FbClient.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

void TfrmCadProduto::reiniciar(int cod)
{
    voltar();
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, true);
    (void)Untfuncoes::ReplDadoProdRefe(QString::number(cod));
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
}

void TfrmCadProduto::btnSalvarClick()
{
    TMDCore &md = ModuloAtual();
    if (edtCodigo()->text().trimmed().isEmpty() || cEstadoTabela == QLatin1Char('B') || !m_produto->Aberto())
        return;
    const bool inclusao = cEstadoTabela == QLatin1Char('I');
    // 1: the mandatory main fields.
    QStringList vazios;
    if (dbedtCodGrupo->text().trimmed().isEmpty())
        vazios << QStringLiteral("CÓDIGO DO GRUPO");
    if (dbeDescricao->text().trimmed().isEmpty())
        vazios << QStringLiteral("DESCRIÇÃO");
    if (dbeUnidade->text().trimmed().isEmpty())
        vazios << QStringLiteral("UNIDADE");
    if (!vazios.isEmpty()) {
        QString t = QStringLiteral("Preencha o(s) campo(s)\r");
        for (const QString &v : vazios)
            t += QStringLiteral("-") + v + QLatin1Char('\r');
        Untfuncoes::Mensagem(kAtencao, t);
        return;
    }
    // 2, 3
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (!grupoCadastrado(dbedtCodGrupo->text().toInt())) {
        recusar(QStringLiteral("Grupo de produto não cadastrado."), nullptr, dbedtCodGrupo);
        return;
    }
    // 4 to 8: the prices.
    if (!bUmNivel && m_produto->cdsCadProdutoNivel.IsEmpty()) {
        recusar(QStringLiteral("É necessário ter pelo menos um nível de produto"));
        return;
    }
    const Currency umReal = Currency::fromString(QStringLiteral("1"));
    bool valorOk = true;
    const Currency valor = Currency::fromString(dbeValor->text().isEmpty() ? QStringLiteral("0") : dbeValor->text(), &valorOk);
    bool comboOk = true;
    const Currency valorCombo = Currency::fromString(dbeValorCombo->text().isEmpty() ? QStringLiteral("0") : dbeValorCombo->text(), &comboOk);
    if (bUmNivel && dbeValor->isEnabled() && (!valorOk || valor.isNegative() || (MDConfigFiscal(md).gb_SISTHMLG && valor < umReal))) {
        recusar(QStringLiteral("Valor inválido."), nullptr, dbeValor);
        return;
    }
    if (bUmNivel && dbeValorCombo->isEnabled() && dbeValorCombo->isVisible()
        && (!comboOk || valorCombo.isNegative() || (MDConfigFiscal(md).gb_SISTHMLG && valorCombo < umReal))) {
        recusar(QStringLiteral("Valor inválido."), nullptr, dbeValorCombo);
        return;
    }
    // 9 to 13
    if (cbxPRO_IAT->isEnabled() && cbxPRO_IAT->currentIndex() < 0) {
        recusar(QStringLiteral("Escolha uma opção para o indicador de arendondamento/truncamento."), tsConfiguracoes, cbxPRO_IAT);
        return;
    }
    if (cbxPRO_IPPT->isEnabled() && cbxPRO_IPPT->currentIndex() < 0) {
        recusar(QStringLiteral("Escolha uma opção para o indicador de produção."), tsConfiguracoes, cbxPRO_IPPT);
        return;
    }
    if (ckbPRO_BALEXPORTAR->isChecked()) {
        if (cbxPRO_BALTIPOIMPRESSAO->currentIndex() < 0) {
            recusar(QStringLiteral("Selecione o tipo de impressão para o produto."), tsBalanca, cbxPRO_BALTIPOIMPRESSAO);
            return;
        }
        if (dbePRO_BALCODDEPTO->text().trimmed().isEmpty()) {
            recusar(QStringLiteral("Digite o código do departamento do produto."), tsBalanca, dbePRO_BALCODDEPTO);
            return;
        }
        if (ckbPRO_BALIMPVALIDADE->isChecked() && dbePRO_BALVALIDADE->text().trimmed().isEmpty()) {
            recusar(QStringLiteral("Digite a validade do produto em dias."), tsBalanca, dbePRO_BALVALIDADE);
            return;
        }
    }
    const QString cst = dbeCST->text().trimmed();
    const QString cfop = dbeCFOP->text().trimmed();
    const bool regime1 = MDIdentity(md).iLOJ_CRT == 1;
    // 14 to 27: a terminal that issues NFC-e.
    if (MDIdentity(md).gb_PDVTrabNotaFiscCons && MDIdentity(md).gb_NFCSAT) {
        const QString csosn = dbcbxCSO_CODIGO->currentData().toString();
        if (cst.isEmpty())
            return (void)recusar(QStringLiteral("Digite o C.S.T do produto."), tsImpostos1, dbeCST);
        if (cst.size() < 2)
            return (void)recusar(QStringLiteral("CST inválido."), tsImpostos1, dbeCST);
        if (cfop.isEmpty())
            return (void)recusar(QStringLiteral("Digite o CFOP do produto."), tsImpostos1, dbeCFOP);
        if (dbePRO_NCM->text().trimmed().isEmpty())
            return (void)recusar(QStringLiteral("Digite o NCM do produto."), tsImpostos2, dbePRO_NCM);
        if (dbcbxOCS_CODIGO->currentIndex() < 0)
            return (void)recusar(QStringLiteral("Escolha uma opção para o indicador de Origem."), tsImpostos2, dbcbxOCS_CODIGO);
        if (dbcbxCSO_CODIGO->currentIndex() < 0 && regime1)
            return (void)recusar(QStringLiteral("Escolha uma opção para o indicador de CSOSN."), tsImpostos2, dbcbxCSO_CODIGO);
        if (dbcbxPIS_CST->currentIndex() < 0)
            return (void)recusar(QStringLiteral("Escolha uma opção para o indicador de CST PIS."), tsImpostos2, dbcbxPIS_CST);
        if (bdcbxCOF_CST->currentIndex() < 0)
            return (void)recusar(QStringLiteral("Escolha uma opção para o indicador de CST COFINS."), tsImpostos2, bdcbxCOF_CST);
        if (bdcbxCMI_CODIGO->currentIndex() < 0)
            return (void)recusar(QStringLiteral("Escolha uma opção para o indicador de Base de Calculo de ICMS."), tsImpostos2,
                                 bdcbxCMI_CODIGO);
        if (!Untfuncoes::ValiCST(dbeCST->text(), dbePRO_ST->text(), true))
            return irPara(tsImpostos1, dbePRO_ST);
        if (dbcbxCMS_CODIGO->currentIndex() < 0
            && ((cst == QLatin1String("60") && !regime1) || (regime1 && csosn == QLatin1String("500"))))
            return (void)recusar(QStringLiteral("Escolha uma opção para o indicador de Base de Calculo de ICMS ST."), tsImpostos2,
                                 dbcbxCMS_CODIGO);
        if (cst == QLatin1String("10"))
            return (void)recusar(QStringLiteral("C.S.T do Produto não permitido para NFC-e."), tsImpostos1, dbeCST);
        if (cst == QLatin1String("20") && !(Currency::fromString(dbePRO_REDBC->text()) > Currency()))
            return (void)recusar(QStringLiteral("C.S.T do Produto necessita que seja informado o valor da Redução de Base."),
                                 tsImpostos1, dbeCST);
        if ((cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("50"))
            && dbcbxMDI_CODIGO->currentIndex() < 0)
            return (void)recusar(QStringLiteral("Motivo da Desoneração do ICMS é de preenchimento obrigatório para o C.S.T. informado."),
                                 tsImpostos1, dbcbxMDI_CODIGO);
    }
    // 28: the CST must be a registered one, on every terminal.
    if (!cst.isEmpty()) {
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT ICM_CST FROM CADCSTICMS WHERE TRIM(ICM_CST) = :C"), ds, TMDDatabase::ibtAuxiliar,
                         {{"C", cst}}) != TMDDatabase::rsOk)
            return;
        if (ds->IsEmpty())
            return (void)recusar(QStringLiteral("C.S.T do Produto não cadastrado."), tsImpostos1, dbeCST);
    }
    // The CFOP's own rule (sales of this terminal begin with 5) and the registered CFOPs: a CFOP
    // refused on leaving the field never reaches the database.
    if (!cfop.isEmpty()) {
        if (cfop.toInt() > 0 && !cfop.startsWith(QLatin1Char('5')))
            return (void)recusar(QStringLiteral("Número de CFOP informado para NFC-e é inválido, Por favor informar CFOP de inicio 5"),
                                 tsImpostos1, dbeCFOP);
        if (!Untfuncoes::ValidarCFOP(cfop, QString(), QStringLiteral("S"), false))
            return irPara(tsImpostos1, dbeCFOP);
    }
    if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_BALANCA")) == QLatin1String("S") && ckbBalanca->isChecked())
        ckbPRO_QTDEFRACIONADA->setChecked(true);
    desativarFilhos = false;
    if (!inclusao && !ckbProdAtivo->isChecked() && TemFilhos()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("ATENÇÃO. PRODUTO POSSUI SUB-ITENS E ESTÁ MARCADO COMO INATIVO. OS SUB-ITENS "
                                                     "SERÃO TODOS DESATIVADOS."));
        desativarFilhos = true;
    }
    // 29
    if (!ValidarProdPrincipal()) {
        dbedtCodProdPrinc->setFocus();
        return;
    }
    // 30
    if (!Untfuncoes::Confirmar(inclusao ? QStringLiteral("Confirma a inclusão?") : QStringLiteral("Confirma a alteração?"))) {
        reiniciar(0);
        return;
    }

    const int cod = codigo();
    const QString textoLog = QStringLiteral("%1 - %2").arg(cod).arg(dbeDescricao->text().trimmed().toUpper());
    const quint8 comp = m_produto->componente();
    gravarCampos();
    MDLogs(md).GravarLogBD(loja(), 5, 2, textoLog);
    if (bUmNivel) {
        ClientDataSet &n = m_produto->cdsCadProdutoNivel;
        posicionarNivelUm();
        n.Edit();
        if (dbeValor->isEnabled())
            n.setValue(QStringLiteral("PNI_VALOR"), valor);
        if (dbeValorCombo->isEnabled() && dbeValorCombo->isVisible())
            n.setValue(QStringLiteral("PNI_VALORCOMBO"), valorCombo);
        n.Post();
    }
    // What the save writes from here on runs in the editing's transaction, after a savepoint: a
    // failed step goes back to it and the save ends with the product still in editing, its lock
    // held and everything typed still on the screen, ready to be saved again or cancelled. (Ending
    // the whole transaction would drop the lock that keeps a second terminal off the product and
    // throw away the editing the user is still in.)
    (void)MDDatabase(md).ExecutarSQL(QStringLiteral("SAVEPOINT SP_SALVAR"), 0, comp);
    const auto desfazer = [&md, comp] {
        (void)MDDatabase(md).ExecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT SP_SALVAR"), 0, comp);
    };
    PopularRegFilhos();
    if (!inclusao && desativarFilhos
        && MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADPRODUTO SET PRO_ATIVO = 'N' WHERE LOJ_CODIGO = :L AND (PRO_CODIGOPRINCIPAL = :P "
                                         "OR PRO_CODIGOPRINCIPAL IN (SELECT S.PRO_CODIGO FROM CADPRODUTO S WHERE S.LOJ_CODIGO = :L "
                                         "AND S.PRO_CODIGOPRINCIPAL = :P))"),
                          0, comp, {{"L", loja()}, {"P", cod}}) != TMDDatabase::rsOk) {
        desfazer();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha na atualização dos sub-itens. Processo cancelado."));
        return;
    }
    // The four picture columns go with the product's rows, in its transaction: written by a
    // statement of their own that commits first, a picture name would stay on a product whose
    // save then failed. A failure of that write is the product's failure (its message below).
    if (!MDConfigFiscal(md).gb_Sincronismo) {
        ClientDataSet &p = m_produto->cdsCadProduto;
        p.Edit();
        for (const char *c : {"PRO_IMAGEM", "PRO_IMAGEMMOBILE", "PRO_IMAGEMAUTOATEND", "PRO_IMAGEMVENDA"})
            p.setValue(QString::fromLatin1(c), sImagem.isEmpty() ? SqlValue() : SqlValue(sImagem));
        p.Post();
    }
    if (inclusao)
        MDLogs(md).GravarLogBD(loja(), 5, 1, textoLog);
    // The scale label's recipe and nutrition lines go in the product's transaction (the portion
    // is in the store row).
    dadosBalanca.LOJ_CODIGO = loja();
    dadosBalanca.PRO_CODIGO = cod;
    try {
        CadProdInfoNutr::Gravar(*MDDatabase(md).ibdConexao(), MDDatabase(md).TransacaoComponente(comp), dadosBalanca);
    } catch (const FbError &e) {
        desfazer();
        MDLogs(md).GravarLogTXT(QStringLiteral("TfrmCadProduto: ") + QString::fromUtf8(e.what()));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar a receita e as informações nutricionais do produto %1.").arg(cod));
        return;
    }
    // The pending rows as they are before the apply: a later step that fails takes the database
    // back to the savepoint, and the editing goes on with these rows still pending.
    const ClientDataSet pendenteProduto = m_produto->cdsCadProduto, pendenteLoja = m_produto->cdsRCadProduto,
                        pendenteNiveis = m_produto->cdsCadProdutoNivel;
    if (m_produto->Aplicar() > 0) {
        // Nothing of the product was written; what was typed stays on the screen.
        desfazer();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar o produto %1. Verifique se o código já foi cadastrado "
                                                     "em outro terminal.").arg(cod));
        return;
    }
    // The caption, once the product is written: a product the database refused leaves no caption
    // registered for it. Its link goes into the product's row by a second apply.
    if (!edtLegenda->text().trimmed().isEmpty() && !GravarLegenda(true)) {
        desfazer();
        m_produto->cdsCadProduto = pendenteProduto;
        m_produto->cdsRCadProduto = pendenteLoja;
        m_produto->cdsCadProdutoNivel = pendenteNiveis;
        return;
    }
    ClientDataSet &niv = m_produto->cdsCadProdutoNivel;
    bool mudouPreco = false;
    if (!niv.IsEmpty()) {
        niv.First();
        mudouPreco = niv.FieldByName(QStringLiteral("PNI_VALOR")).asCurrency() != valorLido
                  || niv.FieldByName(QStringLiteral("PNI_VALORCOMBO")).asCurrency() != valorComboLido;
    }
    const bool online = mudouPreco && MDSettings(md).LojaUtilAPPZuntFood();
    if (online)
        AtualFlagCallSinc(cod);
    m_produto->Confirmar();
    if (online) {
        QStringList resposta;
        (void)FilaPrecosZuntFood::EnviRequProdValo(resposta);
    }
    if (inclusao)
        (void)MDCounters(md).GerarControle(loja(), QStringLiteral("PRO_CODIGO"), cod);
    (void)Untfuncoes::ConfigurarProdutoSincronizado(QStringLiteral("N"));
    Untfuncoes::AtualizarVersaoDados();
    reiniciar(cod);
}

void TfrmCadProduto::btnExcluirClick()
{
    TMDCore &md = ModuloAtual();
    if (edtCodigo()->text().trimmed().isEmpty() || cEstadoTabela != QLatin1Char('E') || !btnExcluir()->isEnabled()
        || !m_produto->Aberto())
        return;
    if (MDConfigFiscal(md).gb_Sincronismo) {
        CatalogoRetaguarda::Avisar(QStringLiteral("a exclusão de produtos"));
        return;
    }
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (TemFilhos()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("EXCLUSÃO NÃO PERMITIDA. PRODUTO POSSUI SUB-ITENS."));
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2))
        return;
    const int cod = codigo();
    const QString textoLog = QStringLiteral("%1 - %2").arg(cod).arg(dbeDescricao->text().trimmed());
    // A product that sales, pre-sales, compositions, touch groups or other products name stays: the delete would
    // leave rows pointing at nothing. Such a product is refused as the database refuses a row.
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral(
                         "SELECT (SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM VENDAITEM WHERE LOJ_CODIGO = :L AND "
                         "PRO_CODIGO = :P)) + (SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM CADPRODUTOGRUPOTOUCH "
                         "WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P)) + (SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 "
                         "FROM CADPRODUTO WHERE PRO_CODIGOREFERENCIA = :P)) + (SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 "
                         "FROM PREVENDAITEM WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P)) + (SELECT COUNT(*) FROM RDB$DATABASE "
                         "WHERE EXISTS (SELECT 1 FROM CONFIGPRODUTOCOMPOSICAO WHERE LOJ_CODIGO = :L AND (PRO_CODIGO = :P OR "
                         "CPC_CODPRODUTO = :P))) FROM RDB$DATABASE"),
                     ds, m_produto->componente(), {{"L", loja()}, {"P", cod}}) != TMDDatabase::rsOk)
        return;
    bool excluido = false;
    if (ds->Field(0).asInteger() == 0) {
        m_produto->ExcluirProduto();
        // The scale label's rows go with the product, in its transaction.
        for (const char *tabela : {"CADPRODUTORECEITABALANCA", "CADPRODUTOTIPONUTRICIONAL"})
            (void)MDDatabase(md).ExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P").arg(QLatin1String(tabela)),
                                             0, m_produto->componente(), {{"L", loja()}, {"P", cod}});
        excluido = m_produto->Aplicar() == 0;
    }
    if (excluido) {
        m_produto->Confirmar();
    } else {
        // The pending delete is withdrawn (the editing's transaction, with the scale rows' deletes,
        // is rolled back). The refusal is told: going back to browsing without a word would let the
        // user believe the product gone.
        m_produto->Fechar();
        Untfuncoes::MensagemFK();
    }
    // Either way the attempt is audited, the counter follows the highest code left and the data
    // version goes up.
    MDLogs(md).GravarLogBD(loja(), 5, 3, textoLog);
    (void)MDCounters(md).GerarControle(loja(), QStringLiteral("PRO_CODIGO"),
                                       MDDatabase(md).MaxCodigo(loja(), QStringLiteral("PRO_CODIGO"), QStringLiteral("CADPRODUTO")), true);
    Untfuncoes::AtualizarVersaoDados();
    voltar();
}
