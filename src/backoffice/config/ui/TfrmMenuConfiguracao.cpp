#include "backoffice/config/ui/TfrmMenuConfiguracao.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "core/ParteAtual.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/MendroBtnMenu.h"
#include "kit/MenuPrincipal.h"
#include "kit/Untfuncoes_executartela.h"


#include <map>
#include <memory>

namespace {

// The homologated version's menu: the buttons it keeps, by their number in the full menu, with
// their number and hint there (none: the number and the caption).
struct Homologado
{
    int numero;
    const char *dica;
};
const std::map<int, Homologado> &homologados()
{
    static const std::map<int, Homologado> m{
        {1, {1, nullptr}},   {2, {2, nullptr}},   {3, {3, nullptr}},   {4, {4, nullptr}},   {5, {5, nullptr}},
        {6, {6, nullptr}},   {7, {7, nullptr}},   {8, {8, nullptr}},   {9, {9, nullptr}},
        {11, {10, "10 - Finalizadores"}},
        {12, {11, nullptr}},
        {14, {12, "12 - Taxas de Entrega"}},
        {15, {13, "13 - Região para Taxa de Entrega"}},
        {16, {14, "14 - Cadastro de Tempo da Vd. Delivery"}},
        {17, {15, "15 - Configuração de Balança"}},
        {18, {16, "16 - Convênio"}},
        {19, {17, "17 - Clientes"}},
        {20, {18, "18 - Funcionários"}},
        {21, {19, "19 - Usuários"}},
        {22, {20, "20 - Config. de Impressoras / Relatórios / TRP"}},
        {24, {21, "21 - Intervalo de Cartões Válidos"}},
        {28, {22, "22 - Localidade"}}};
    return m;
}

} // namespace

TfrmMenuConfiguracao::TfrmMenuConfiguracao(QWidget *parent)
    : TMenuPadrao(QStringLiteral("CONFIGURAÇÕES / CADASTROS"), parent)
{
    setObjectName(QStringLiteral("frmMenuConfiguracao"));
    m_homologacao = ModuloExiste() && MDConfigFiscal->gb_SISTHMLG;
    // Buttons enabled by a setting follow it: what one screen saves may enable another's button.
    auto habilitados = std::make_shared<std::vector<std::pair<MendroBtnMenu *, std::function<bool()>>>>();
    for (const MenuConfiguracao::Botao &b : MenuConfiguracao::botoesVisiveis()) {
        // homologation: only the 22 buttons of the homologated version, numbered 01 to 22 in order
        int numero = b.numero;
        const char *dica = nullptr;
        if (m_homologacao) {
            const auto h = homologados().find(b.numero);
            if (h == homologados().end())
                continue;
            numero = h->second.numero;
            dica = h->second.dica;
        }
        // Each button runs inside the screen boundary, so an error in one screen leaves the menu open.
        auto abrir = b.abrir;
        auto legenda = MenuConfiguracao::legendaAtual(b.numero);
        MendroBtnMenu *btn = adicionarBotao(numero, legenda ? legenda() : b.legenda, {});
        // the hint: the two-digit number the digits navigate by, " - " and the text
        btn->setHint(dica ? QString::fromUtf8(dica) : QStringLiteral("%1 - %2").arg(numero, 2, 10, QLatin1Char('0')).arg(b.legenda));
        if (b.habilitado) {
            habilitados->emplace_back(btn, b.habilitado);
            btn->setEnabled(b.habilitado());
        }
        connect(btn, &MendroBtnMenu::clicked, this, [abrir, legenda, btn, habilitados] {
            (void)Untfuncoes::ExecutarTela(abrir);
            if (legenda)
                btn->setText(legenda());
            for (const auto &[outro, habilitado] : *habilitados)
                outro->setEnabled(habilitado());
        });
        if (!b.nome.isEmpty())
            btn->setObjectName(b.nome);
    }
    // six to a column, numbered down each column: six columns, or four in the homologated menu,
    // which is 530 pixels wide and whose buttons show their captions without the number's picture
    setColunas(m_homologacao ? 4 : 6);
    if (m_homologacao) {
        for (MendroBtnMenu *b : botoes())
            b->setImagem(false);
        setLarguraMinimaBotao(96);
        setLarguraJanela(530);
    }
    // the homologated menu has no digit navigation
    setNavegacaoPorDigitos(!m_homologacao);
}

void TfrmMenuConfiguracao::ExibirForm()
{
    TfrmMenuConfiguracao menu;
    // the full menu takes the whole screen; the homologated one keeps its own width
    if (!menu.m_homologacao)
        menu.setWindowState(Qt::WindowMaximized);
    menu.exec();
}

void RegistrarMenuConfiguracao()
{
    MenuPrincipal::Botao b;
    b.ordem = 130;
    b.legenda = QStringLiteral("Configurações e Cadastros");
    // Shown once some registration screen is in this build.
    b.visivel = [] { return !MenuConfiguracao::botoesVisiveis().empty(); };
    b.abrir = [] { TfrmMenuConfiguracao::ExibirForm(); };
    MenuPrincipal::registrar(b);
}
