#include "backoffice/devices/ui/TfrmCadImpressora.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/devices/ui/CamposDispositivo.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "printing/Untfuncoes_impressora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The audit module of the printers.
constexpr int ModuloImpressora = 31;
} // namespace

void TfrmCadImpressora::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadImpressora>(sFrmName, CampoControle);
}

TfrmCadImpressora::TfrmCadImpressora()
    : CadastroDispositivo(QStringLiteral("Cadastro de Impressoras"), QStringLiteral("CADIMPRESSORA"), QStringLiteral("IMP_CODIGO"),
                          ModuloImpressora)
{
    setObjectName(QStringLiteral("frmCadImpressora"));
    edtCodigo()->setToolTip(QStringLiteral("Digite o código da impressora."));
    auto texto = [this](const QString &coluna, const QString &rotulo, int tamanho, bool obrigatorio = false) {
        QLineEdit *e = adicionarTexto(coluna, rotulo, tamanho, obrigatorio);
        return e;
    };
    auto caixa = [this](const QString &coluna, const QString &rotulo) {
        auto *c = new QCheckBox(rotulo);
        c->setObjectName(QStringLiteral("ckb") + coluna);
        adicionarCampo(coluna, QString(), c);
        return c;
    };
    auto lista = [this](const QString &coluna, const QString &rotulo, const QStringList &itens) {
        auto *c = new QComboBox;
        c->setObjectName(QStringLiteral("cbx") + coluna);
        c->addItems(itens);
        c->setCurrentIndex(-1);
        adicionarCampo(coluna, rotulo, c);
        return c;
    };

    edtMarcaModelo = texto(QStringLiteral("IMP_MARCAMOD"), QStringLiteral("Marca/Modelo"), 40, true);
    EscolhaCatalogoVenda::Maiusculas(edtMarcaModelo);
    ckbWindows = caixa(QStringLiteral("IMP_WINDOWS"), QStringLiteral("Impressão Windows"));
    cbxTipoColuna = lista(QStringLiteral("IMP_TIPOCOLUNA"), QStringLiteral("Tipo"),
                          {QStringLiteral("40 colunas"), QStringLiteral("48 colunas"), QStringLiteral("80 colunas ou superior")});
    cbxColunaComprimida = lista(QStringLiteral("IMP_COLUNACOMPRIMIDA"), QStringLiteral("Qtde. coluna em modo comprimido"),
                                {QStringLiteral("54"), QStringLiteral("60"), QStringLiteral("80"), QStringLiteral("137")});
    edtAjusteBobina = texto(QStringLiteral("IMP_AJUSTBOB"), QStringLiteral("Ajuste bobina"), 2);
    edtAjusteBobina->setToolTip(QStringLiteral("Digite o número de linhas entre impressões. Exemplo: 8."));
    EscolhaCatalogoVenda::SoDigitos(edtAjusteBobina, 2);
    ckbTermica = caixa(QStringLiteral("IMP_TERMICA"), QStringLiteral("Térmica"));
    cbxVerificacao = lista(QStringLiteral("IMP_VERIFICACAO"), QStringLiteral("Verificação de impressora on-line"),
                           {QStringLiteral("Não verificar"), QStringLiteral("Padrão Daruma")});
    ckbEtiqueta = caixa(QStringLiteral("IMP_ETIQUETA"), QStringLiteral("Etiqueta"));
    edtArqModeloEtiqueta = texto(QStringLiteral("IMP_ETIARQMODELO"), QStringLiteral("Arquivo Modelo de Etiqueta"), 20);
    chkPausImpr = caixa(QStringLiteral("IMP_PAUSAIMPRESSAO"), QStringLiteral("Pausa após impressão"));
    edtGaveta = texto(QStringLiteral("IMP_GAVETA"), QStringLiteral("Abertura Gaveta"), 40);
    edtSinalSonoro = texto(QStringLiteral("IMP_BEEP"), QStringLiteral("Sinal Sonoro"), 40);
    edtGuilhotina = texto(QStringLiteral("IMP_CMDGUILHOTINA"), QStringLiteral("Guilhotina"), 40);
    edtAExpandido = texto(QStringLiteral("IMP_AEXPANDIDO"), QStringLiteral("Expandido: Ativar"), 40);
    edtDExpandido = texto(QStringLiteral("IMP_DEXPANDIDO"), QStringLiteral("Expandido: Desativar"), 40);
    ckbExpandLinha = caixa(QStringLiteral("IMP_EXPANDLINHA"), QStringLiteral("Ativar expandido linha a linha"));
    edtANegrito = texto(QStringLiteral("IMP_ANEGRITO"), QStringLiteral("Negrito: Ativar"), 40);
    edtDNegrito = texto(QStringLiteral("IMP_DNEGRITO"), QStringLiteral("Negrito: Desativar"), 40);
    edtAComprimido = texto(QStringLiteral("IMP_ACOMPRIMIDO"), QStringLiteral("Comprimido: Ativar"), 40);
    edtDComprimido = texto(QStringLiteral("IMP_DCOMPRIMIDO"), QStringLiteral("Comprimido: Desativar"), 40);
    // The cutter command is taken as typed; the others are byte codes.
    for (QLineEdit *e : {edtGaveta, edtSinalSonoro, edtAExpandido, edtDExpandido, edtANegrito, edtDNegrito, edtAComprimido, edtDComprimido})
        CamposDispositivo::Comando(e);

    btnTestarImpressora = new QPushButton(QStringLiteral("Testar Impressora"));
    btnTestarImpressora->setObjectName(QStringLiteral("btnTestarImpressora"));
    adicionarCampo(QString(), QString(), btnTestarImpressora);
    connect(btnTestarImpressora, &QPushButton::clicked, this, [this] {
        if (cEstadoTabela == QLatin1Char('I') || cEstadoTabela == QLatin1Char('E'))
            Untfuncoes::TestarImpressora(MDIdentity->iPDV_CODIGO, codigo());
    });

    ligar(QStringLiteral("IMP_MARCAMOD"), edtMarcaModelo, true);
    ligar(QStringLiteral("IMP_WINDOWS"), ckbWindows);
    ligar(QStringLiteral("IMP_TIPOCOLUNA"), cbxTipoColuna, 1);
    ligar(QStringLiteral("IMP_COLUNACOMPRIMIDA"), cbxColunaComprimida, 1);
    ligarValor(
        QStringLiteral("IMP_AJUSTBOB"), [this] { return SqlValue(edtAjusteBobina->text().toInt()); },
        [this](const SqlValue &v) { edtAjusteBobina->setText(v.isNull() ? QString() : QString::number(v.asInteger())); });
    ligar(QStringLiteral("IMP_TERMICA"), ckbTermica);
    ligar(QStringLiteral("IMP_VERIFICACAO"), cbxVerificacao, 0);
    ligar(QStringLiteral("IMP_ETIQUETA"), ckbEtiqueta);
    ligar(QStringLiteral("IMP_ETIARQMODELO"), edtArqModeloEtiqueta);
    ligar(QStringLiteral("IMP_PAUSAIMPRESSAO"), chkPausImpr);
    ligar(QStringLiteral("IMP_GAVETA"), edtGaveta);
    ligar(QStringLiteral("IMP_BEEP"), edtSinalSonoro);
    ligar(QStringLiteral("IMP_CMDGUILHOTINA"), edtGuilhotina);
    ligar(QStringLiteral("IMP_AEXPANDIDO"), edtAExpandido);
    ligar(QStringLiteral("IMP_DEXPANDIDO"), edtDExpandido);
    ligar(QStringLiteral("IMP_EXPANDLINHA"), ckbExpandLinha);
    ligar(QStringLiteral("IMP_ANEGRITO"), edtANegrito);
    ligar(QStringLiteral("IMP_DNEGRITO"), edtDNegrito);
    ligar(QStringLiteral("IMP_ACOMPRIMIDO"), edtAComprimido);
    ligar(QStringLiteral("IMP_DCOMPRIMIDO"), edtDComprimido);

    connect(ckbWindows, &QCheckBox::toggled, this, [this] { AtualizarCampos(); });
    connect(ckbEtiqueta, &QCheckBox::toggled, this, [this] { AtualizarCampos(); });
    AtualizarCampos();
}

void TfrmCadImpressora::AtualizarCampos()
{
    const bool texto = !ckbWindows->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{cbxTipoColuna, cbxColunaComprimida, edtAjusteBobina, ckbTermica, ckbExpandLinha,
                                                       cbxVerificacao, edtGaveta, edtSinalSonoro, edtGuilhotina, edtAExpandido,
                                                       edtDExpandido, edtANegrito, edtDNegrito, edtAComprimido, edtDComprimido})
        w->setEnabled(texto);
    edtArqModeloEtiqueta->setEnabled(ckbEtiqueta->isChecked());
}

QString TfrmCadImpressora::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe impressora com o código %1. Deseja alterá-la?").arg(codigo.trimmed());
}

void TfrmCadImpressora::NovoRegistro()
{
    AtualizarCampos();
}

QStringList TfrmCadImpressora::ColunasGravadas() const
{
    // A Windows printer keeps whatever width and commands it had.
    if (ckbWindows->isChecked())
        return {QStringLiteral("IMP_MARCAMOD"), QStringLiteral("IMP_WINDOWS")};
    return CadastroDispositivo::ColunasGravadas();
}

bool TfrmCadImpressora::ValidarGravacao()
{
    if (ckbWindows->isChecked())
        return true;
    auto recusar = [](QWidget *w, const QString &texto) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
        w->setFocus();
        return false;
    };
    if (cbxTipoColuna->currentIndex() < 0)
        return recusar(cbxTipoColuna, QStringLiteral("Selecione o TIPO."));
    if (cbxColunaComprimida->currentIndex() < 0)
        return recusar(cbxColunaComprimida, QStringLiteral("Selecione a QTDE. COLUNA EM MODO COMPRIMIDO."));
    if (cbxVerificacao->currentIndex() < 0)
        return recusar(cbxVerificacao, QStringLiteral("Selecione o TIPO DE VERIFICAÇÃO."));
    if (edtAjusteBobina->text().trimmed().isEmpty())
        edtAjusteBobina->setText(QStringLiteral("0"));
    if (ckbEtiqueta->isChecked()) {
        const QString modelo = edtArqModeloEtiqueta->text().trimmed();
        if (modelo.isEmpty())
            return recusar(edtArqModeloEtiqueta, QStringLiteral("Para emissão de etiquetas é necessário informar \ro arquivo modelo de etiquetas."));
        const QDir programa(MDIdentity->sPathExecApli.isEmpty() ? QDir::currentPath() : MDIdentity->sPathExecApli);
        if (!QFile::exists(programa.filePath(QStringLiteral("Etiqueta/") + modelo)))
            return recusar(edtArqModeloEtiqueta, QStringLiteral("Arquivo modelo de etiquetas não encontrado."));
    }
    return true;
}

QString TfrmCadImpressora::Descricao() const
{
    return edtMarcaModelo->text().toUpper();
}

bool TfrmCadImpressora::Localizar()
{
    return LocalizarPor(QStringLiteral("Consulta de Impressora"), {{QStringLiteral("Marca / Modelo"), QStringLiteral("IMP_MARCAMOD")}});
}

QWidget *TfrmCadImpressora::PrimeiroCampo() const
{
    return edtMarcaModelo;
}

QWidget *TfrmCadImpressora::CampoSalvar() const
{
    return edtDComprimido;
}
