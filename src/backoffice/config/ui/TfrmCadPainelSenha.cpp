/*
 * Edits one queue panel record through widgets bound to PNL_ columns, while CadastroDispositivo
 * carries the record through load, save and delete. Picture and sound travel apart from it:
 * choosing a file copies it into its panel folder at once through copiar, and only the resulting
 * name goes into a bound read-only edit, to be stored on save. The preview hangs on the text of
 * the picture edit. The colour is held in m_corNome, because the combo shows white for a text it
 * cannot recognise. A choice made in state 'B' first has to get the record out of that state.
 */
#include "backoffice/config/ui/TfrmCadPainelSenha.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "backoffice/catalogue/ui/ListaCores.h"
#include "core/ArquivoAtomico.h"
#include "core/EscolhaArquivo.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// The reference leads to one function-local static, created on the first call, so an assignment
// through it changes the chooser for the picture and the sound alike, in every instance, until it
// is assigned again.
std::function<QString(const QString &, const QString &)> &TfrmCadPainelSenha::escolherArquivo()
{
    static std::function<QString(const QString &, const QString &)> f = [](const QString &titulo, const QString &filtro) {
        return Untfuncoes::AbrirArquivo(titulo, QString(), filtro);
    };
    return f;
}

void TfrmCadPainelSenha::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadPainelSenha>(sFrmName, CampoControle);
}

// Order matters here: linhaArquivo is what assigns edtImagem and edtAlerta, so both rows must be
// built before the edits are connected or bound.
TfrmCadPainelSenha::TfrmCadPainelSenha()
    : CadastroDispositivo(QStringLiteral("Cadastro de Painel de Senha"), QStringLiteral("CADPAINELSENHA"), QStringLiteral("PNL_CODIGO"), 152)
{
    setObjectName(QStringLiteral("frmCadPainelSenha"));
    edtDescricao = adicionarTexto(QStringLiteral("PNL_DESCRICAO"), QStringLiteral("Descrição"), 40);
    ligar(QStringLiteral("PNL_DESCRICAO"), edtDescricao, true);
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbPNL_ATIVO"));
    adicionarCampo(QString(), QString(), ckbAtivo);
    ligar(QStringLiteral("PNL_ATIVO"), ckbAtivo);
    edtQtdeAlerta = new QSpinBox;
    edtQtdeAlerta->setObjectName(QStringLiteral("edtPNL_QTDEALERTA"));
    edtQtdeAlerta->setRange(0, 99);
    adicionarCampo(QString(), QStringLiteral("Quant. de Sinal"), edtQtdeAlerta);
    // NULL reads as 0 signals. The spin box clamps to its range, so a stored 120 would show, and
    // be read back, as 99.
    ligarValor(QStringLiteral("PNL_QTDEALERTA"), [this] { return SqlValue(edtQtdeAlerta->value()); },
               [this](const SqlValue &v) { edtQtdeAlerta->setValue(v.isNull() ? 0 : int(v.asInteger())); });

    // edt is a reference to the member pointer, which is how the new edit leaves the lambda. The
    // two callbacks are moved into the button connections and live there after the lambda returns.
    auto linhaArquivo = [this](const QString &nome, const QString &rotulo, QLineEdit *&edt, std::function<void()> escolher,
                               std::function<void()> remover) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        edt = new QLineEdit;
        edt->setObjectName(nome);
        // Read-only stops typing but not setText, so the operator cannot enter a name for which no
        // file was copied.
        edt->setReadOnly(true);
        auto *b = new QPushButton(QStringLiteral("..."));
        b->setObjectName(nome + QStringLiteral("Escolher"));
        connect(b, &QPushButton::clicked, this, std::move(escolher));
        l->addWidget(edt, 1);
        l->addWidget(b);
        // An empty std::function tests false: the sound row passes {} and so gets no removal
        // button.
        if (remover) {
            auto *r = new QPushButton(QStringLiteral("X"));
            r->setObjectName(nome + QStringLiteral("Remover"));
            connect(r, &QPushButton::clicked, this, std::move(remover));
            l->addWidget(r);
        }
        adicionarCampo(QString(), rotulo, w);
    };
    linhaArquivo(QStringLiteral("edtPNL_IMAGEM"), QStringLiteral("Imagem"), edtImagem, [this] { EscolherImagem(); }, [this] { RemoverImagem(); });
    linhaArquivo(QStringLiteral("edtPNL_ALERTA"), QStringLiteral("Sinal Sonoro (MP3)"), edtAlerta, [this] { EscolherAlerta(); }, {});
    imgPanel = new QLabel;
    imgPanel->setObjectName(QStringLiteral("imgPanel"));
    imgPanel->setFixedSize(240, 135);
    imgPanel->setAlignment(Qt::AlignCenter);
    imgPanel->setFrameShape(QFrame::StyledPanel);
    adicionarCampo(QString(), QString(), imgPanel);
    // Whatever names the picture (a load, a choice, a removal, a new record) shows it.
    connect(edtImagem, &QLineEdit::textChanged, this, [this] { MostrarImagem(); });
    ligar(QStringLiteral("PNL_IMAGEM"), edtImagem);
    ligar(QStringLiteral("PNL_ALERTA"), edtAlerta);
    cbxCor = ListaCores::Criar(nullptr, "ccbPNL_CORFONTETEXTO"); // the standard colours, "Outras..." for any other
    adicionarCampo(QString(), QStringLiteral("Cor do texto"), cbxCor);
    // activated fires on the operator's choice only, not when ListaCores::Definir moves the combo,
    // so loading or clearing a record never runs EscolherCor.
    connect(cbxCor, &QComboBox::activated, this, [this] { EscolherCor(); });
    // The value saved is the held text, not what the combo shows. A stored name that is no valid
    // colour shows as white, yet goes back unchanged if the operator leaves the colour alone; a
    // blank one is stored as NULL.
    ligarValor(
        QStringLiteral("PNL_CORFONTETEXTO"), [this] { return m_corNome.trimmed().isEmpty() ? SqlValue() : SqlValue(m_corNome.trimmed()); },
        [this](const SqlValue &v) {
            m_corNome = v.isNull() ? QString() : v.asString().trimmed();
            // a text that names no colour shows white
            ListaCores::Definir(cbxCor, ListaCores::Cor(m_corNome).isValid() ? m_corNome : QStringLiteral("clWhite"));
        });
}

// The held colour may be empty. Cancelling the dialog then shows white but still holds nothing,
// whereas picking white from the list makes clWhite the held colour.
void TfrmCadPainelSenha::EscolherCor()
{
    QString cor = ListaCores::Valor(cbxCor);
    if (cor.isEmpty()) { // "Outras...": a cancelled colour dialog keeps the colour held
        cor = ListaCores::EscolherOutra(this);
        if (cor == QLatin1String("clNone"))
            cor = m_corNome;
    }
    // Set before the early return below, because after a cancelled dialog the combo still stands
    // on "Outras..." and has to go back to the held colour even though nothing changed.
    ListaCores::Definir(cbxCor, cor.isEmpty() ? QStringLiteral("clWhite") : cor);
    if (cor == m_corNome)
        return;
    m_corNome = cor;
    if (cEstadoTabela == QLatin1Char('I') || cEstadoTabela == QLatin1Char('E'))
        MostrarImagem();
}

void TfrmCadPainelSenha::LimparDados()
{
    CadastroDispositivo::LimparDados();
    // What the base does not reach: the edits inside the picture and sound rows, the preview, the
    // colour held apart from its button, the signal count.
    edtDescricao->clear();
    ckbAtivo->setChecked(false);
    edtQtdeAlerta->setValue(0);
    edtImagem->clear();
    // Clearing an edit that is already empty emits no textChanged, so the preview is cleared
    // directly instead of relying on MostrarImagem.
    imgPanel->clear();
    edtAlerta->clear();
    m_corNome.clear();
    ListaCores::Definir(cbxCor, QStringLiteral("clWhite"));
}

void TfrmCadPainelSenha::NovoRegistro()
{
    // A new panel starts active, with white text and no picture.
    ckbAtivo->setChecked(true);
    // Here white is really held and will be saved as clWhite, unlike LimparDados, which shows
    // white but holds no colour and would save NULL.
    m_corNome = QStringLiteral("clWhite");
    ListaCores::Definir(cbxCor, m_corNome);
    edtImagem->clear();
    edtAlerta->clear();
    edtQtdeAlerta->setValue(0);
}

// A missing file and one that Qt cannot decode both leave the pixmap null, which is the single
// test for an empty preview. The picture is fitted inside the 240 x 135 label without distortion:
// 1920 x 1080 fills it, 600 x 600 becomes 135 x 135.
void TfrmCadPainelSenha::MostrarImagem()
{
    const QString nome = edtImagem->text().trimmed();
    QPixmap imagem;
    if (!nome.isEmpty()) {
        const QString arquivo = QDir(MDIdentity->sPathImagemPainelSenha).filePath(nome);
        if (QFile::exists(arquivo))
            imagem.load(arquivo);
    }
    if (imagem.isNull())
        imgPanel->clear();
    else
        imgPanel->setPixmap(imagem.scaled(imgPanel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The name is filled in before anything can go wrong, so callers must look at resultado before
// they use nome.
TfrmCadPainelSenha::Copia TfrmCadPainelSenha::copiar(const QString &origem, const QString &pasta, const QString &prefixo)
{
    Copia c;
    // The extension is kept as the source has it: for code 7 and prefix FUNDO_, "Praia.PNG"
    // becomes "FUNDO_7.PNG". The code must therefore be settled before a file is chosen.
    c.nome = prefixo + QString::number(codigo()) + QLatin1Char('.') + QFileInfo(origem).suffix();
    const QString destino = QDir(pasta).filePath(c.nome);
    if (QFile::exists(destino)
        && !Untfuncoes::Confirmar(QStringLiteral("Já existe uma imagem com o nome: %1, deseja sobrescrever o arquivo de imagem?").arg(c.nome))) {
        c.resultado = Copia::Recusada;
        return c;
    }
    // The panel program reads the file: it is replaced whole, and only once the new one could be
    // read. A copy that fails is said and keeps the name the panel had, for a name saved without
    // its file would leave the panel with no picture or sound (and the old file stays as it was).
    QFile arquivo(origem);
    QString erro;
    QByteArray dados;
    // mkpath also succeeds when the folder already exists, so it fails only if the folder cannot
    // be made.
    bool ok = QDir().mkpath(pasta) && arquivo.open(QIODevice::ReadOnly);
    if (ok) {
        dados = arquivo.readAll();
        // readAll returns whatever it got, even after a read error; without this check a truncated
        // file could replace a good one.
        ok = arquivo.error() == QFileDevice::NoError;
    }
    if (!ok || !gravarArquivoAtomico(destino, dados, erro)) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível copiar o arquivo %1.").arg(origem));
        c.resultado = Copia::Falhou;
        return c;
    }
    c.resultado = Copia::Copiada;
    return c;
}

void TfrmCadPainelSenha::EscolherImagem()
{
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    // AnalisarModoTabela may leave the record in 'B'; then no file is asked for, since copiar
    // would write to the folder for a record that is not being edited.
    if (cEstadoTabela == QLatin1Char('B'))
        return;
    const QString arquivo = escolherArquivo()(QStringLiteral("Selecione um arquivo de imagem para o Grupo de Produto"),
                                              QStringLiteral("Imagens (*.bmp *.jpg *.jpeg *.png)"));
    if (arquivo.isEmpty())
        return;
    const Copia c = copiar(arquivo, MDIdentity->sPathImagemPainelSenha, QStringLiteral("FUNDO_"));
    // Refused and failed copies end alike here, and the bound name is untouched, so saving keeps
    // the former picture.
    if (c.resultado != Copia::Copiada) {
        // the existing picture was kept: the preview is cleared, the picture name stays
        imgPanel->clear();
        return;
    }
    edtImagem->setText(c.nome);
    // setText with an equal text emits no textChanged: when FUNDO_7.png is replaced by another
    // FUNDO_7.png, only this call refreshes the preview.
    MostrarImagem(); // the same name may now hold another picture
}

void TfrmCadPainelSenha::RemoverImagem()
{
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    // Only the name is cleared, which empties the preview through textChanged; the file stays in
    // the picture folder.
    edtImagem->clear();
}

void TfrmCadPainelSenha::EscolherAlerta()
{
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    if (cEstadoTabela == QLatin1Char('B'))
        return;
    const QString arquivo = escolherArquivo()(QStringLiteral("Sinal Sonoro (MP3)"), QStringLiteral("MP3 File (*.mp3)"));
    if (arquivo.isEmpty())
        return;
    const Copia c = copiar(arquivo, MDIdentity->sPathAlertaPainelSenha, QStringLiteral("ALERTA_"));
    // Unlike the picture, a refused overwrite empties the sound name, while a failed copy leaves
    // it as it was.
    if (c.resultado == Copia::Recusada)
        edtAlerta->clear();
    else if (c.resultado == Copia::Copiada)
        edtAlerta->setText(c.nome);
}

QString TfrmCadPainelSenha::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe painel de senha com o código %1. Deseja alterá-lo?").arg(codigo.trimmed());
}

QString TfrmCadPainelSenha::Descricao() const
{
    return edtDescricao->text().toUpper();
}

// Gives for example "7 - 'S'" for an active panel with code 7. The flag argument is ignored: the
// active mark is part of the text in both cases.
QString TfrmCadPainelSenha::TextoAuditoria(int cod, bool) const
{
    return QStringLiteral("%1 - '%2'").arg(cod).arg(ckbAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

bool TfrmCadPainelSenha::GravarRegistro()
{
    // The version moves only after the base has saved, so a refused save does not make the
    // terminals reload.
    if (!CadastroDispositivo::GravarRegistro())
        return false;
    // The terminals reload the panels when the store's data version moves.
    Untfuncoes::AtualizarVersaoDados();
    return true;
}

bool TfrmCadPainelSenha::ExcluirRegistro()
{
    // Both steps below depend on a completed deletion; when the base refuses, the control and the
    // data version stay as they were.
    if (!CadastroDispositivo::ExcluirRegistro())
        return false;
    BaixarControle();
    Untfuncoes::AtualizarVersaoDados();
    return true;
}

bool TfrmCadPainelSenha::Localizar()
{
    return LocalizarPor(QStringLiteral("Consulta de Painel de Senha"), {{QStringLiteral("Descrição"), QStringLiteral("PNL_DESCRICAO")}}, true,
                        {{QStringLiteral("Ativo"), QStringLiteral("PNL_ATIVO")}});
}
