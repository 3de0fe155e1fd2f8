#pragma once
// "Cadastro de Grupo de Produto Venda Orientada": the store's touch-screen groups, the pages of
// product buttons the touch sale screens, the PDA and the kiosk show, and the choices a guided-sale
// step offers.
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"

#include <QColor>
#include <QMap>

class QCheckBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TfrmCadGrupoProdutoTouch : public CadastroCatalogoVenda
{
    Q_OBJECT
public:
    // The guided-sale menu opens it with "FrmCadGrupoProdutoTouch" and "GRT_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadGrupoProdutoTouch();

    QCheckBox *ckbAtivo, *ckbExibirDescricaoAA, *ckbGRT_EXIBIRVALOR;
    QLineEdit *edtDescricaoMonitor, *edtDescricaoPDA;
    QTabWidget *pgcGrupo;
    QLineEdit *edtPrioridade, *edtPPrioridade;
    // The button colours, as the colour texts stored ("clBlack", "$00BBGGRR"; "clNone" none).
    QComboBox *ccbCOR1FUNDO, *ccbCOR2FUNDO, *ccbCORFONTECODIGO, *ccbCORFONTEDESCRICAO;
    QLineEdit *edtImagem; // the picture's file name in the images folder
    QPushButton *btAbrirImagem, *btExcluirImagem;
    QPushButton *btnTraduzir;
    // "Traduzir": the translations of the monitor description (full access only).
    void btnTraduzirClick();
    QLabel *lblPreview; // "Pré visualização": the button as the touch screens draw it
    QCheckBox *ckbFuncEspecifica;
    QComboBox *lkbFuncEspecifica;
    // Each flag column and its check box.
    QMap<QString, QCheckBox *> flags;

    // Sets a colour selector to a stored colour text (a text that does not convert: white).
    static void DefinirCor(QComboBox *c, const QString &texto);
    static QString TextoCor(const QComboBox *c); // empty for no colour
    // Takes a picture file for the group's button: copied into the images folder (asking before
    // replacing a file of the same name there); the font colours become white. False when refused
    // or declined.
    bool DefinirImagem(const QString &arquivo);
    // The colour a stored colour text stands for; invalid for no colour or a text that does not convert.
    static QColor Cor(const QString &texto);

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    void NovoRegistro() override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 32767; }
    void AjustarPermissao() override;
    void LimparDados() override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *m_pagFuncoes = nullptr;
    void carregarFuncoes();
    void escolherImagem();
    // The preview from the pending values; desenharPreview with the given picture file.
    void atualizarPreview();
    void desenharPreview(const QString &imagem);
};
