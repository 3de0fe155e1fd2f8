#pragma once
// The synchronisation's notices, which fill Sincronismo::Ganchos (sync/AvisosComunicacao.h):
// "Conexão não estabelecida." (TfrmComuMensErroCone), a message of the head office
// (TfrmComuMensRetoServ), the products whose reference products are missing
// (TfrmComuMensProdRefe), all modal over the dimmed backdrop, and the progress notice of the
// movement file (TfrmComuMensProg), shown without waiting while the work goes on.
#include "kit/DialogoMendro.h"

// A notice opens over the screen at work (the exchange window, the menu), never behind it.
QWidget *paiAtual();

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TfrmComuMensErroCone : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmComuMensErroCone(int Porta, const QString &MensagemOriginal, QWidget *parent = nullptr);
    static void ExibirForm(int Porta, const QString &MensagemOriginal);

    QLabel *lbMensOriginal;
    QLabel *lbPorta;
    QPushButton *btnOk;
};

class TfrmComuMensRetoServ : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmComuMensRetoServ(int iIcone, const QString &sTitulo, bool bConectarServidorAlternativo, const QString &sMensagem,
                         QWidget *parent = nullptr);
    static void Dialogo(int iIcone, const QString &sTitulo, bool bConectarServidorAlternativo, const QString &sMensagem);

    QLabel *imgInformacao;
    QLabel *imgAtencao;
    QLabel *imgErro;
    QPlainTextEdit *memMensagem;
    QLabel *pnlServidorAlternativo;
    QPushButton *btnOk;
};

class TfrmComuMensProdRefe : public DialogoMendro
{
    Q_OBJECT
public:
    explicit TfrmComuMensProdRefe(const QString &ps_Mensagem, QWidget *parent = nullptr);
    static void ExibirForm(const QString &ps_Mensagem);

    QPlainTextEdit *memProdutos;
    QPushButton *btnOk;
};

class TfrmComuMensProg : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmComuMensProg(const QString &Titulo, const QString &Mensagem, int Maximo, QWidget *parent = nullptr);

    // The notice anew (the open one closed first); without Exibir only closed.
    static void MensagemComProgresso(const QString &Titulo, const QString &Mensagem, bool Exibir, int Maximo);
    // One step: the bar, the percentage, the notice in front; nothing when none is open.
    static void AtualizarMensProgresso();
    static void DefinirMaximoMensProgresso(int Maximo);
    static TfrmComuMensProg *aberta();

    QLabel *lbMensagem;
    QLabel *lbAndamento;
    QProgressBar *pbProgresso;
};

// Fills the synchronisation's notice hooks with these screens.
void RegistrarAvisosComunicacao();
