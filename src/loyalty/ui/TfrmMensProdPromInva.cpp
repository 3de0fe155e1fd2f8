/*
 * Shows a modal notice with a fixed explanation and, below it, the caller's lines in a read-only
 * box. It returns nothing: the caller goes on once the message is closed.
 */
#include "loyalty/ui/TfrmMensProdPromInva.h"

#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "kit/DialogoMendro.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace TfrmMensProdPromInva {

void Exibir(const QStringList &Linhas)
{
    // The input module is reached only when the main module exists, so the message can also be
    // shown without it. Keyboard and mouse are released before exec(), since the operator needs
    // them to close the message.
    if (ModuloExiste())
        MDInput->DesbloquearTecladoMouse();
    DialogoMendro d(QStringLiteral("ATENÇÃO"));
    d.setObjectName(QStringLiteral("frmMensProdPromInva"));
    d.setWindowTitle(QStringLiteral("Mensagem"));
    auto *texto = new QLabel(
        QStringLiteral("Não foram importados cupons de promoção do Kirt Fã, pois existe(m) produto(s) não relacionado(s) ao seu "
                       "estabelecimento. Enquanto a situação não for regularizada, não será possível a utilização de cupom(s) "
                       "relacionado(s) às promoções vigentes. \n"
                       "Por favor, entre em contato com seu franqueador ou consultor para resolver o problema e gerar novo cardápio "
                       "para a loja.\n"
                       "Abaixo temos uma listagem dos produtos pendentes:"),
        d.corpo());
    texto->setObjectName(QStringLiteral("lblMensagem"));
    texto->setWordWrap(true);
    d.layoutCorpo()->addWidget(texto);
    auto *memo = new QPlainTextEdit(d.corpo());
    memo->setObjectName(QStringLiteral("mmLista"));
    memo->setReadOnly(true);
    // Without wrapping, and with a fixed-width font, lines padded into columns by the caller stay
    // aligned; long ones scroll sideways.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo->setPlainText(Linhas.join(QLatin1Char('\n')));
    memo->setMinimumSize(QSize(760, 260));
    d.layoutCorpo()->addWidget(memo);
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), d.corpo());
    ok->setObjectName(QStringLiteral("btnOK"));
    // Being the default button and holding the focus, OK answers to Enter at once.
    ok->setDefault(true);
    DialogoMendro::estiloBotaoPrincipal(ok);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    linha->addWidget(ok);
    d.layoutCorpo()->addLayout(linha);
    ok->setFocus();
    d.exec();
}

} // namespace TfrmMensProdPromInva
