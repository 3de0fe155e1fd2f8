#include "fiscal/paf/ui/TfrmMemoriasPAF.h"

#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/Barras.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

using Untpafecf::Memorias::Foco;

namespace {

struct Textos { const char *titulo; const char *grupo; const char *numero; };

Textos textos(TfrmMemoriasPAF::Tipo T)
{
    switch (T) {
    case TfrmMemoriasPAF::Tipo::LeituraMemFiscal: return {"Leitura da Memória Fiscal", "Leitura da Memória Fiscal", "Por redução"};
    case TfrmMemoriasPAF::Tipo::LeituraMFD: return {"Leitura da Memória Fiscal", "Espelho MFD", "Por COO"};
    case TfrmMemoriasPAF::Tipo::ArqMFD: return {"Arquivo MFD", "Arquivo MFD", "Por COO"};
    case TfrmMemoriasPAF::Tipo::ArqAC1704: break;
    }
    return {"Arq. AC 17/04", "Período", "Por COO"};
}

} // namespace

TfrmMemoriasPAF::TfrmMemoriasPAF(Tipo T, const QString &Local, QWidget *parent)
    : QDialog(parent), m_tipo(T), m_local(Local), m_leitura(Local)
{
    const Textos tx = textos(T);
    static const char *nomes[] = {"frmLeituraMemFiscal", "frmLeituraMFD", "frmArqMFD", "frmArqAC1704"};
    setObjectName(QLatin1String(nomes[int(T)]));
    const QString titulo = QString::fromUtf8(tx.titulo);
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, false, titulo, false);
    layout->addWidget(barra);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(20, 12, 20, 8);
    rdgOpcao = new QGroupBox(QString::fromUtf8(tx.grupo), this);
    rdgOpcao->setObjectName(QLatin1String(T == Tipo::ArqMFD ? "rdOpcao" : "rdgOpcao"));
    auto *go = new QHBoxLayout(rdgOpcao);
    rbData = new QRadioButton(QStringLiteral("Por data"), rdgOpcao);
    rbData->setObjectName(QStringLiteral("rbData"));
    rbNumero = new QRadioButton(QString::fromUtf8(tx.numero), rdgOpcao);
    rbNumero->setObjectName(QStringLiteral("rbNumero"));
    rbData->setChecked(true);
    go->addWidget(rbData);
    go->addWidget(rbNumero);
    corpo->addWidget(rdgOpcao);
    if (T == Tipo::LeituraMemFiscal) {
        rgTipo = new QGroupBox(QStringLiteral("Tipo de Leitura"), this);
        rgTipo->setObjectName(QStringLiteral("rgTipo"));
        auto *gt = new QHBoxLayout(rgTipo);
        rbCompleto = new QRadioButton(QStringLiteral("Completo"), rgTipo);
        rbCompleto->setObjectName(QStringLiteral("rbCompleto"));
        rbSimplificado = new QRadioButton(QStringLiteral("Simplificado"), rgTipo);
        rbSimplificado->setObjectName(QStringLiteral("rbSimplificado"));
        rbCompleto->setChecked(true);
        gt->addWidget(rbCompleto);
        gt->addWidget(rbSimplificado);
        corpo->addWidget(rgTipo);
    }
    auto *f = new QFormLayout;
    const auto campo = [this](const char *nome, bool data) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        // digits only (and the date's separators, which the mask places)
        if (data)
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        else
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        return e;
    };
    dedInicio = campo("dedInicio", true);
    dedTermino = campo("dedTermino", true);
    edtInicio = campo("edtInicio", false);
    edtTermino = campo("edtTermino", false);
    auto *li = new QHBoxLayout;
    li->addWidget(dedInicio);
    li->addWidget(edtInicio);
    auto *lt = new QHBoxLayout;
    lt->addWidget(dedTermino);
    lt->addWidget(edtTermino);
    f->addRow(QStringLiteral("Início"), li);
    f->addRow(QStringLiteral("Término"), lt);
    corpo->addLayout(f);
    if (T == Tipo::LeituraMemFiscal) {
        ckbCotepe1704 = new QCheckBox(QStringLiteral("Ato COTEPE 17/04"), this);
        ckbCotepe1704->setObjectName(QStringLiteral("ckbCotepe1704"));
        corpo->addWidget(ckbCotepe1704);
    }
    layout->addLayout(corpo);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(20, 0, 20, 8);
    botoes->addStretch();
    btnSalvar = new QPushButton(T == Tipo::ArqMFD ? QStringLiteral("Salvar [F6]") : QStringLiteral("Salvar [F5]"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    botoes->addWidget(btnSalvar);
    if (T == Tipo::LeituraMemFiscal) {
        btnImprimir = new QPushButton(QStringLiteral("Imprimir [F6]"), this);
        btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
        botoes->addWidget(btnImprimir);
        connect(btnImprimir, &QPushButton::clicked, this, &TfrmMemoriasPAF::Imprimir);
    }
    btnSair = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addWidget(btnSair);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    layout->addLayout(botoes);
    stbRodape = new QStatusBar(this);
    stbRodape->setObjectName(QStringLiteral("stbRodape"));
    stbRodape->setSizeGripEnabled(false);
    // opened from the fiscal menu, the status bar does not offer it again
    const bool doMenu = Local.compare(QLatin1String("menu"), Qt::CaseInsensitive) == 0;
    stbRodape->addPermanentWidget(new QLabel(doMenu ? QString() : QStringLiteral("F12 - Menu Fiscal"), stbRodape));
    stbRodape->installEventFilter(this);
    layout->addWidget(stbRodape);

    connect(btnSalvar, &QPushButton::clicked, this, &TfrmMemoriasPAF::Salvar);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(rbData, &QRadioButton::toggled, this, [this] { opcao(); });
    if (rgTipo)
        connect(rbCompleto, &QRadioButton::toggled, this, [this] { tipo(); });
    if (ckbCotepe1704)
        connect(ckbCotepe1704, &QCheckBox::toggled, this, [this](bool c) { btnImprimir->setEnabled(!c); });
    // Enter: from a start field to the next, from an end field to the box or the saving
    connect(dedInicio, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(edtInicio, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    const auto fimEnter = [this] {
        if (m_tipo == Tipo::ArqAC1704 && porData())
            return; // the end date has no Enter action there
        if (ckbCotepe1704 && ckbCotepe1704->isVisible() && ckbCotepe1704->isEnabled())
            ckbCotepe1704->setFocus();
        else
            Salvar();
    };
    connect(dedTermino, &QLineEdit::returnPressed, this, fimEnter);
    connect(edtTermino, &QLineEdit::returnPressed, this, fimEnter);
    if (ckbCotepe1704) {
        ckbCotepe1704->setVisible(m_leitura.cotepeVisivel);
        ckbCotepe1704->setEnabled(m_leitura.cotepeHabilitado);
    }
    const bool data = porData();
    dedInicio->setVisible(data);
    dedTermino->setVisible(data);
    edtInicio->setVisible(!data);
    edtTermino->setVisible(!data);
    dedInicio->setFocus();
}

bool TfrmMemoriasPAF::porData() const
{
    return rbData->isChecked();
}

QString TfrmMemoriasPAF::inicio() const
{
    return porData() ? dedInicio->text() : edtInicio->text();
}

QString TfrmMemoriasPAF::termino() const
{
    return porData() ? dedTermino->text() : edtTermino->text();
}

void TfrmMemoriasPAF::opcao()
{
    const bool data = porData();
    dedInicio->setVisible(data);
    dedTermino->setVisible(data);
    edtInicio->setVisible(!data);
    edtTermino->setVisible(!data);
    (data ? dedInicio : edtInicio)->setFocus();
    if (ckbCotepe1704) {
        m_leitura.EscolherOpcao(data);
        ckbCotepe1704->setVisible(m_leitura.cotepeVisivel);
    }
}

void TfrmMemoriasPAF::tipo()
{
    const bool completa = m_leitura.EscolherTipo(rbCompleto->isChecked());
    if (completa != rbCompleto->isChecked()) {
        const QSignalBlocker b(rbCompleto);
        rbCompleto->setChecked(true);
    }
    ckbCotepe1704->setVisible(m_leitura.cotepeVisivel);
    ckbCotepe1704->setEnabled(m_leitura.cotepeHabilitado);
}

void TfrmMemoriasPAF::focar(Foco F)
{
    if (F == Foco::Inicio)
        (porData() ? dedInicio : edtInicio)->setFocus();
    else if (F == Foco::Termino)
        (porData() ? dedTermino : edtTermino)->setFocus();
}

void TfrmMemoriasPAF::Salvar()
{
    using namespace Untpafecf::Memorias;
    switch (m_tipo) {
    case Tipo::LeituraMemFiscal:
        m_leitura.porData = porData();
        focar(m_leitura.Salvar(inicio(), termino(), ckbCotepe1704->isVisible() && ckbCotepe1704->isChecked()));
        return;
    case Tipo::LeituraMFD: focar(EspelhoMFD(m_local, porData(), inicio(), termino())); return;
    case Tipo::ArqMFD: focar(GerarArquivoMFD(porData(), inicio(), termino())); return;
    case Tipo::ArqAC1704: focar(ArquivoAC1704(porData(), inicio(), termino())); return;
    }
}

void TfrmMemoriasPAF::Imprimir()
{
    if (m_tipo != Tipo::LeituraMemFiscal || !btnImprimir->isEnabled())
        return;
    m_leitura.porData = porData();
    focar(m_leitura.Imprimir(inicio(), termino()));
}

void TfrmMemoriasPAF::menuFiscal()
{
    if (m_local.compare(QLatin1String("menu"), Qt::CaseInsensitive) != 0)
        Untecf::MenuFiscal();
}

bool TfrmMemoriasPAF::eventFilter(QObject *o, QEvent *e)
{
    if (o == stbRodape && e->type() == QEvent::MouseButtonPress) {
        menuFiscal();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmMemoriasPAF::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F5:
            if (m_tipo != Tipo::ArqMFD)
                Salvar();
            return;
        case Qt::Key_F6:
            if (m_tipo == Tipo::ArqMFD)
                Salvar();
            else
                Imprimir();
            return;
        case Qt::Key_F7: reject(); return;
        case Qt::Key_Escape: focusPreviousChild(); return;
        case Qt::Key_F12: menuFiscal(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void TfrmMemoriasPAF::ExibirForm(Tipo T, const QString &Local)
{
    TfrmMemoriasPAF frm(T, Local);
    frm.exec();
}
