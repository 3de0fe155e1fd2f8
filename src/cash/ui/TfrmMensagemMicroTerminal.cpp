#include "cash/ui/TfrmMensagemMicroTerminal.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMensagemMicroTerminal::TfrmMensagemMicroTerminal(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMensagemMicroTerminal"));
    setWindowTitle(QStringLiteral("ATENÇÃO"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    auto *texto = new QLabel(QStringLiteral("Verifique se o micro terminal exibe a mensagem \"DESCARREGAMENTO OK\".\n\n"
                                            "Pressione a tecla ENTRA do micro terminal para que ele retorne à tela principal "
                                            "(o nome do produto sobre a data, o dia da semana e a hora).\n\n"
                                            "Em seguida, clique em \"Concluir processo\"."),
                             this);
    texto->setObjectName(QStringLiteral("lblMensagem"));
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    QFont f = texto->font();
    f.setPointSize(12);
    texto->setFont(f);
    layout->addWidget(texto, 1);
    btnConcluir = new QPushButton(QStringLiteral("&Concluir processo"), this);
    btnConcluir->setObjectName(QStringLiteral("btnConcluir"));
    btnConcluir->setMinimumSize(180, 44);
    btnConcluir->setDefault(true);
    layout->addWidget(btnConcluir, 0, Qt::AlignHCenter);
    connect(btnConcluir, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(520);
}

void TfrmMensagemMicroTerminal::ExibirForm()
{
    TfrmMensagemMicroTerminal frm;
    (void)frm.exec(); // a notice: the closing that follows runs however it was closed
}
