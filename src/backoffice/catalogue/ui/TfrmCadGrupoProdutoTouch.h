#pragma once
// "Cadastro de Grupo de Produto Venda Orientada": the store's touch-screen groups, the pages of
// product buttons the touch sale screens, the PDA and the kiosk show, and the choices a guided-sale
// step offers.
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"

#include <QMap>

class QCheckBox;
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
    QCheckBox *ckbFuncEspecifica;
    QComboBox *lkbFuncEspecifica;
    // Each flag column and its check box.
    QMap<QString, QCheckBox *> flags;

    // Sets a colour selector to a stored colour text (a text that does not convert: white).
    static void DefinirCor(QComboBox *c, const QString &texto);
    static QString TextoCor(const QComboBox *c); // empty for no colour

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

private:
    QWidget *m_pagFuncoes = nullptr;
    void carregarFuncoes();
    void escolherImagem();
};
