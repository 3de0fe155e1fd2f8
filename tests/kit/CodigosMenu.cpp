/*
 * Checks the numbered buttons of one menu window at a time: what each shows against a fixed table,
 * and whether typing its code gives it the focus. verificarCodigosMenu gathers the visible
 * buttons, compares them and then sends keys to the window, returning the faults as lines of text.
 * The caller keeps one list of menu names through all its calls: a checked menu is added to it,
 * and a name already there is not checked again. When the windows have been visited,
 * menusNaoVistos takes that list and tells which rows of the table were not met, leaving out the
 * names it is given, such as those of menusForaDoPasseio.
 */
#include "CodigosMenu.h"

#include "support/Modal.h"

#include "kit/MendroBtnMenu.h"
#include "kit/TMenuPadrao.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <map>
#include <vector>

namespace {

// Each menu's buttons as the menu writes them: the code, a blank and the caption. A menu shows
// those its terminal offers; the main menu numbers the screens it has, from 01 in order.
const std::map<QString, QStringList> &tabela()
{
    // Built by the lambda on the first call and kept for the rest of the run, so every later call
    // returns the same map.
    static const std::map<QString, QStringList> t = [] {
        // A caption is compared letter for letter, so the blanks inside it count: "36 Configuração
        // Mendro " ends in one and "01 Por Período -  Detalhado " has two in a row. Trimming or
        // tidying a row makes the matching button a fault. The order within a row is free, as the
        // rows that begin with "02" or "03" show.
        const std::vector<std::pair<const char *, std::vector<const char *>>> menus = {
            {"frmAdmTefDirecao", {"01 Cancelamento", "02 Reimpressão", "03 Resgate de Prêmios"}},
            {"frmMenuAtivaInativaCartao", {"01 Ativar Cartão", "02 Inativar Cartão", "03 Cancelar Venda de Cartão Inativo",
                                           "04 Transferência de Venda de Cartão Inativo"}},
            {"frmMenuConsPediDeli", {"01 Tempo Geral dos Pedidos", "02 Pedido Aberto", "03 Pedido Expedido", "04 Pedido Cancelado",
                                     "05 Pedido por Cliente"}},
            {"frmMenuFiscal", {"01 LX", "02 LMF", "03 Arq. MF", "04 Arq. MFD", "05 Transf. Mesas", "06 Identificação do PAF-ECF",
                               "07 Vendas do Período", "08 Tab. Índice Técnico Produção", "09 Parâmetros de Configuração",
                               "10 Registros do PAF-ECF"}},
            {"frmMenuFiscal56", {"01 LX", "02 LMF", "03 Arq. MF", "04 Arq. MFD", "05 Arq. AC 17/04", "06 Transf. Mesas",
                                 "07 Identificação do PAF-ECF", "08 Vendas do Período", "09 Tab. Índice Técnico Produção",
                                 "10 Parâmetros de Configuração", "11 Registros do PAF-ECF", "12 Mesas Abertas", "13 Espelho MDF",
                                 "14 Envio ao FISCO-REDUÇÃO Z", "15 Envio ao FISCO-ESTOQUE", "16 Vendas Identificadas pelo CPF/CNPJ"}},
            {"frmMenuTransferencia", {"01 Mesa", "02 Itens entre mesas"}},
            {"frmMenuVendaCartao", {"01 Abrir Cartão", "02 Venda", "03 Alterar Portaria"}},
            {"frmTouchMenuDelivery", {"01 Novo Pedido", "02 Alterar Pedido", "03 Cancelar Pedido", "04 Expedir Pedido",
                                      "05 Tempo Geral dos Pedidos", "06 Fechamento por Entregador", "07 Cons. Pedido Aberto",
                                      "08 Cons. Pedido Expedido", "09 Cons. Pedido Cancelado", "10 Cons. Pedido por Cliente"}},
            {"frmMenuAcessos", {"01 Perfil de Usuário", "02 Usuário"}},
            {"frmMenuCliente", {"01 Pagamento Cliente", "02 Pagamento Convênio", "03 Consumo do dia", "04 Por Período",
                                "05 Consolidada", "06 Histórico de Cliente", "07 Resumo", "08 Por Período e Cliente",
                                "09 Por Período Por Data e Cliente", "10 Arquivo de Movimento Conta Cliente",
                                "11 Convênio Detalhado", "12 Cliente por Convênio"}},
            {"frmMenuComunicacao", {"01 Atualização de Tabelas", "02 Enviar arquivo de movimento pendente",
                                    "03 Gerar arquivo de movimento", "04 Buscar por atualizações disponíveis",
                                    "05 Gerar arquivo magnético - Sintegra", "06 Gerar arquivo tabela de produto",
                                    "07 Exportação de arquivos", "08 Importação de trade de delivery",
                                    "09 Comunicação Programa Fidelidade - ZUNT", "10 DOTZ",
                                    "11 Importação de arquivo de saldo conta cliente",
                                    "12 Gerar arquivo de movimento conta cliente", "13 Realizar backup do sistema",
                                    "14 Enviar valor de todos os produtos para o Zunt Food",
                                    "15 Enviar as vendas para o WebService de integração do Qz-Office"}},
            {"frmMenuConfigProduto", {"01 Configuração de Produtos", "02 NFC-e / S@T", "03 Priorização de Produto"}},
            {"frmMenuConfigValor", {"01 Configuração de Produtos", "02 Configuração de Valor das Promoções"}},
            {"frmMenuConfiguracao", {"01 Configuração Geral", "02 Loja", "03 PDV", "04 Grupos de produtos", "05 Produtos",
                                     "06 Observações", "07 Configuração de Grupos de produtos", "08 Configuração de Produtos",
                                     "09 Configuração de Alíquotas", "10 Venda Orientada", "11 Finalizadores",
                                     "12 Mesas / Cartões", "13 Portaria", "14 Taxas de entrega", "15 Região para Taxa de entrega",
                                     "16 Tempo da Venda Delivery", "17 Configuração de Balança", "18 Convênio", "19 Clientes",
                                     "20 Funcionários", "21 Usuários", "22 Configuração Impressoras relatórios TRP",
                                     "23 Setor de venda", "24 Intervalo de cartões válidos", "25 Desconto",
                                     "26 Configuração de valor de produto", "27 TEF Desabilitado. Clique para habilitá-lo.",
                                     "28 Localidade", "29 Exclusão de Movimento", "30 Tipo de venda",
                                     "31 Produto indisponível por tipo de venda", "32 Configuração de restrição por composição",
                                     "33 Painel de senha", "34 Assistente configuração de produto", "35 Cadastro de Tempo",
                                     "36 Configuração Mendro "}},
            {"frmMenuConsCartao", {"01 Faturamento Geral", "02 Portaria", "03 Abertura Antecipada de Cartão",
                                   "04 Consulta de Cartões"}},
            {"frmMenuConsDelivery", {"01 Tempo Geral dos Pedidos", "02 Cancelamento de Pedidos", "03 Taxa de Entrega",
                                     "04 Gorjeta de Entregador", "05 Faturamento por Entregador", "06 Faturamento Geral"}},
            {"frmMenuConsultaFaturamento", {"01 Faturamento - por Data", "02 Faturamento - por Hora",
                                            "03 Faturamento por PDV - Resumido", "04 Faturamento - 1/2 Hora",
                                            "05 Faturamento por PDV e por Data", "06 Faturamento por Operador - Resumido",
                                            "07 Faturamento por Operador e por Data"}},
            {"frmMenuDesconto", {"01 Cadastro Desconto", "02 Regra de Desconto"}},
            {"frmMenuDotz", {"01 Gerar arquivo de movimento fidelidade ", "02 Relatório de pontuação de emissão"}},
            {"frmMenuExportarArquivo", {"01 Geral", "02 Itens da Venda Mesa", "03 Livro Fiscal Eletrônico", "04 Sistema Benner",
                                        "05 Balança Toledo MGV", "06 Vendas Paraguai", "07 Tabrano", "08 Ato Cotepe 35/2005",
                                        "09 KVT", "10 Dados de Finalizadores de Venda", "11 Produtos para TA",
                                        "12 Descarregar R60M/A", "13 Descarregar R60D"}},
            {"frmMenuFinalizadores", {"01 Cadastro de Finalizador", "02 Configuração de Finalizador com ECF",
                                      "03 Finalizador Sugestão (ECF)", "04 Cadastro de Moeda Estrangeira", "05 Conversão de Moeda",
                                      "06 Cadastro de Administradora", "07 Configuração de Finalizadores "}},
            {"frmMenuFuncionario", {"01 Funcionário", "02 Cargo", "03 Fornecedor", "04 Natureza da Operação"}},
            {"frmMenuImpressoraRelatorio", {"01 Impressoras não Fiscais", "02 Departamento de Impressão",
                                            "03 TRP (Terminal de Requisição de Produto)", "04 Display para Cliente",
                                            "05 Cadastro de Pager", "06 Configuração de Impressora por PDV",
                                            "07 Configuração de Relatório por PDV", "08 Config. de Depto. de Impressão por PDV",
                                            "09 Configuração de TRP por PDV", "10 Configuração de Protocolo de Pager",
                                            "11 Configuração de PDV por Tipo de Venda (Mendro Mobile)",
                                            "12 Configuração de TRP por Produto", "13 Catracas"}},
            {"frmMenuLogradouro", {"01 Cidade", "02 Tipo de Logradouro", "03 Logradouro"}},
            {"frmMenuMesaCartao", {"01 Mesa", "02 Cartão"}},
            {"frmMenuNFeEstoque", {"01 NF-e de Entrada", "02 NF-e de Saída", "03 Consulta de Nota Fiscal"}},
            {"frmMenuNotaFiscal", {"01 Nota Fiscal Eletrônica ao Consumidor / S@T", "02 Nota Fiscal Eletrônica",
                                   "03 Nota Fiscal Manual"}},
            {"frmMenuObservacao", {"01 Cadastro de Observações", "02 Config. Observação por Produto"}},
            {"frmMenuOperacional", {"01 Abertura de Caixa", "02 Redução de Caixa", "03 Fechamento de Caixa",
                                    "04 Encerramento de Dia (Atualização Diária)", "05 Flash de Vendas", "06 Caixa por Abertura",
                                    "07 Caixa Diário", "08 Reimpressão de Redução", "09 Visualização de Caixa Parcial",
                                    "10 Emissão de NF-e Controle de Estoque ", "11 Cancelar Doação Programa Arredondar",
                                    "12 Acompanhamento de Meta", "13 Painel de situação PDV(s)",
                                    "14 Retirada de cofre (Boca de Lobo)",
                                    "15 Gerar Arquivos de Integração (Caixa Diário e Fechamento)", "16 Importação de Micro Terminal"}},
            {"frmMenuRelaDesc", {"01 Desconto nas Vendas", "02 Desconto Pré-cadastrado"}},
            {"frmMenuRelatorio", {"01 Relação de Clientes", "02 Relação de produtos de venda",
                                  "03 Movimentação de produtos de venda", "04 Consulta de Faturamento",
                                  "05 Resultado Operacional (desempenho)", "06 Venda Balcão", "07 Venda Delivery", "08 Venda Mesa",
                                  "09 Venda Cartão", "10 NF. Manual", "11 Cupons Cancelados", "12 Observação", "13 Cheques",
                                  "14 Movimentação de Contra-Vale", "15 Taxa de serviço", "16 Movimentação de Garçom",
                                  "17 Gorjeta", "18 Desconto", "19 Mapa de Vendas", "20 Consulta de Cupom Promocional",
                                  "21 Consulta de Sangrias", "22 Mesas / Cartões", "23 Movimentação Fiscal", "24 Banner",
                                  "25 Promoção por Produto", "26 Giro de Mesa", "27 Programas de Fidelidade",
                                  "28 Justificativa de Cancelamentos Venda Mesa", "36 Conta Cliente Por Período Detalhado"}},
            {"frmMenuRelatorioGarcom", {"01 Detalhado por Data", "02 Resumido", "03 Por Garçom e por Produto"}},
            {"frmMenuRelatorioPortaria", {"02 Resumida", "01 Detalhada por Data"}},
            {"frmMenuRelatorioProduto", {"01 Movimentação Geral", "02 Movimentação por Operador", "03 Movimentação por Hora"}},
            {"frmMenuRelatorioProdutoOperador", {"01 Resumido", "02 Detalhado por Data"}},
            {"frmMenuRelatorioTxEntrega", {"01 Por Período -  Detalhado ", "02 Por Taxa - Resumido", "03 Resumido"}},
            {"frmMenuRelatorioTxServicoMesa", {"03 Por Garçom e por Produto", "02 Resumido", "01 Detalhado por Data"}},
            {"frmMenuTouchPDA", {"01 Cadastro de Grupo de Venda Orientada", "02 Config. de Produto por Grupo de Venda Orientada",
                                 "03 Config. de Produto Venda Orientada", "04 Configuração de Venda Orientada"}},
            {"frmMenuVdDelivery", {"01 Venda", "02 Importação de Call-Center", "03 Habilitar / Desabilitar Call-Center",
                                   "04 Importação Zunt Food", "05 Consulta de Pedidos Take Out",
                                   "06 Habilitar / Desabilitar Zunt Food"}},
            {"frmModulosFiscais", {"01 Leitura da memória fiscal", "02 Leitura X", "03 Redução Z", "04 Dados da Última Redução Z",
                                   "05 Data e hora da impressora", "06 Data do movimento", "07 Número de série e versão firmware",
                                   "08 Programa / Desprograma horário de verão", "09 Programa / Desprograma truncamento",
                                   "10 Programa / Desprograma arredondamento", "11 Arquivo Portaria CAT-52",
                                   "12 Programar Totalizador Não Fiscal", "13 Programar Alíquota",
                                   "14 Programar Relatório Gerencial", "15 Programar Forma de Pagamento",
                                   "16 Leitura Memória (MFD)", "17 Cons/Lancto de Dados da Redução Z",
                                   "18 Mesas / Contas de Cliente Abertas", "19 Movimento por ECF"}},
            {"frmTouchMenuCartao", {"01 Nova Venda", "02 Alterar Venda", "03 Cancelar Venda", "04 Consultar Cartão em Aberto",
                                    "05 Consultar Cartão Cancelado", "06 Consultar Cartão Inativo", "07 Ativar/Inativar Cartão",
                                    "08 Liberar Catraca"}},
        };
        // The literals become QString once, here, so that lookups and comparisons need no
        // conversion.
        std::map<QString, QStringList> r;
        // The window names are plain ASCII, but the captions carry accents and are read as UTF-8,
        // so this source has to stay saved in UTF-8; read as Latin-1, "ç" would become two
        // characters and match no button. Since operator[] makes the list on first use and then
        // appends, two rows with the same name would merge into one list.
        for (const auto &[menu, botoes] : menus)
            for (const char *b : botoes)
                r[QString::fromLatin1(menu)] << QString::fromUtf8(b);
        return r;
    }();
    // The reference stays valid after the call because the map is static; callers iterate over it
    // and keep iterators into it.
    return t;
}

// Joins a button's code and caption in the form the table uses, so that both sides can be compared
// as whole strings: code "02" and text "Cartão" give "02 Cartão".
QString entrada(const MendroBtnMenu *b)
{
    return b->codigo() + QLatin1Char(' ') + b->text();
}

// Sends the code to the window as one key per digit, not to the button, since finding the button
// from the keys is what is being tested.
void teclarCodigo(QWidget *janela, const QString &digitos)
{
    // The Qt key codes for 0 to 9 are consecutive, so '7' gives Key_0 + 7, which is Key_7. Only
    // digits may be passed: digitValue() is -1 for any other character and would give the key just
    // before Key_0.
    for (const QChar c : digitos)
        tecla(janela, Qt::Key_0 + c.digitValue());
}

} // namespace

// Returns one line per fault, and an empty list both for a menu without faults and for a window
// that is not checked at all. The window must be able to hold the keyboard focus while this runs,
// because the typing checks read the application's focus widget. It leaves the focus wherever the
// last keys put it.
QStringList verificarCodigosMenu(QWidget *janela, QStringList &vistos)
{
    QList<MendroBtnMenu *> botoes;
    // Searches the whole tree below the window, not just its direct children. isVisibleTo asks
    // whether a button would show along with the window, so one hidden by itself or by a panel in
    // between is left out. Buttons numbered zero or less are left out too.
    for (MendroBtnMenu *b : janela->findChildren<MendroBtnMenu *>())
        if (b->isVisibleTo(janela) && b->numero() > 0)
            botoes << b;
    // A TMenuPadrao counts as a menu even with a single numbered button; any other window needs at
    // least two. A window that returns here is not added to the seen names, so a later visit with
    // more buttons is still checked.
    if (botoes.isEmpty() || (!qobject_cast<TMenuPadrao *>(janela) && botoes.size() < 2))
        return {};
    // The object name is the identity of a menu: it is the key of the table and the entry in the
    // seen list, so two windows sharing a name count as one menu.
    const QString nome = janela->objectName();
    QStringList faltas;
    QStringList mostradas;
    // The "(off)" mark serves only the printed list and the fault for an unknown menu; the
    // comparisons below call entrada again and so work without it.
    for (const MendroBtnMenu *b : botoes)
        mostradas << entrada(b) + (b->isEnabled() ? QString() : QStringLiteral(" (off)"));
    // Placed before the test for seen names, so a menu opened again is printed each time, with the
    // buttons it shows then.
    if (qEnvironmentVariableIsSet("MENDRO_CODIGOS"))
        std::fprintf(stderr, "codigos: %s: %s\n", qPrintable(nome), qPrintable(mostradas.join(QStringLiteral(" | "))));
    // Only the first visit is checked. Buttons that appear on a later visit to the same menu are
    // printed but not compared.
    if (vistos.contains(nome))
        return {};
    // Recorded before the checks run, so a menu with faults still counts as seen and
    // menusNaoVistos does not report it a second time.
    vistos << nome;
    // The codes as written.
    if (nome == QLatin1String("frmMenu")) {
        // The position among the visible buttons decides the code, so hidden ones leave no gap:
        // index 0 must be "01", and index 9 must be "10". Disabled buttons still take a number.
        // The order is that of findChildren, which follows the child lists of the widgets and not
        // their place on the screen.
        for (int i = 0; i < botoes.size(); ++i)
            if (botoes[i]->codigo() != QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')))
                faltas << QStringLiteral("%1: \"%2\" is not numbered %3 in its place").arg(nome, entrada(botoes[i])).arg(i + 1, 2, 10, QLatin1Char('0'));
    } else if (const auto i = tabela().find(nome); i == tabela().end()) {
        // A menu without a row gives one fault that quotes all its buttons, and the typing checks
        // below still run on it.
        faltas << QStringLiteral("%1: a menu the table does not hold: %2").arg(nome, mostradas.join(QStringLiteral(" | ")));
    } else {
        // Compared in one direction only: each button shown must be in the row, while a line of
        // the row with no button is no fault, since a terminal may not offer it.
        for (const MendroBtnMenu *b : botoes)
            if (!i->second.contains(entrada(b)))
                faltas << QStringLiteral("%1: \"%2\" is not as the menu writes it").arg(nome, entrada(b));
    }
    // Each code typed reaches its button; a digit that begins none moves nothing.
    for (MendroBtnMenu *b : botoes) {
        // A disabled widget does not take the focus, so typing its code could not pass this check.
        if (!b->isEnabled())
            continue;
        teclarCodigo(janela, b->codigo());
        // Compares with this very button, so if two enabled buttons shared a code, at least one of
        // them would be reported. With no focus widget in the application the pointer is null and
        // that is a fault as well.
        if (QApplication::focusWidget() != b)
            faltas << QStringLiteral("%1: typing %2 does not reach \"%3\"").arg(nome, b->codigo(), b->text());
        // One Backspace for each digit of a two-digit code, so that the next code is typed from
        // the start and not after these digits. A code of another length would need another count.
        tecla(janela, Qt::Key_Backspace);
        tecla(janela, Qt::Key_Backspace);
    }
    // Looks for the lowest digit from 1 to 9 that begins no code and tries that one alone. Codes
    // 01 to 03 all begin with 0, so 1 is tried; with codes up to 16 it is 2, and with codes up to
    // 36 it is 4. If every digit began some code, nothing would be tried.
    for (char d = '1'; d <= '9'; ++d) {
        // The braces matter: with parentheses around d this line would declare a function named
        // digito instead of a string.
        const QString digito(QLatin1Char{d});
        bool comeca = false;
        // Disabled buttons count here too, although their codes were not typed above.
        for (const MendroBtnMenu *b : botoes)
            comeca = comeca || b->codigo().startsWith(digito);
        if (comeca)
            continue;
        // Read just before the key, because the loop above has already moved the focus; what is
        // tested is that the focus stays put, not that it is on a given button.
        QWidget *antes = QApplication::focusWidget();
        teclarCodigo(janela, digito);
        if (QApplication::focusWidget() != antes)
            faltas << QStringLiteral("%1: a lone %2, no code's first digit, moved the focus").arg(nome, digito);
        // A single digit was typed, so one Backspace is enough to take it back.
        tecla(janela, Qt::Key_Backspace);
        break;
    }
    return faltas;
}

// Starts from the table, so a seen name without a row, such as frmMenu, has no effect here. The
// result comes in the sorted order of the map, whatever the order of the visits, and is empty when
// every row is either seen or listed in fora.
QStringList menusNaoVistos(const QStringList &vistos, const QStringList &fora)
{
    QStringList faltam;
    for (const auto &[nome, botoes] : tabela())
        if (!vistos.contains(nome) && !fora.contains(nome))
            faltam << nome;
    return faltam;
}

// Each name has to match its table row exactly, or menusNaoVistos will go on reporting that row.
// Being listed here does not exempt a menu from verificarCodigosMenu: if its window is passed
// there, it is compared with its row like the others.
QStringList menusForaDoPasseio()
{
    return {QStringLiteral("frmAdmTefDirecao"),   QStringLiteral("frmMenuAtivaInativaCartao"), QStringLiteral("frmMenuConsPediDeli"),
            QStringLiteral("frmMenuFiscal"),      QStringLiteral("frmMenuFiscal56"),           QStringLiteral("frmMenuTransferencia"),
            QStringLiteral("frmMenuVendaCartao"), QStringLiteral("frmTouchMenuDelivery")};
}
