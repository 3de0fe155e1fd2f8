#pragma once
// The kiosk's product information box: the product's name, its detailed description, its price and
// picture, with "COMPRAR" (when the screen that opened it lets the customer buy from it) and
// "FECHAR". The idle time-out closes it as "FECHAR" does.
#include <QDialog>

class TfrmInformacaoItemAA : public QDialog
{
    Q_OBJECT
public:
    // True when the customer touched "COMPRAR". `imagem` is the picture's file in the picture folder
    // ("NoImageAA.jpg" when missing); `sPreco` empty shows no price.
    [[nodiscard]] static bool ExibirForm(const QString &sTitulo, const QString &sMensagem, const QString &sPreco,
                                         const QString &sCodProduto, const QString &imagem, int idioma, bool pb_PermComp);
    // The open box, null when none.
    static TfrmInformacaoItemAA *aberta();

    TfrmInformacaoItemAA(const QString &sTitulo, const QString &sMensagem, const QString &sPreco, const QString &sCodProduto,
                         const QString &imagem, int idioma, bool pb_PermComp, QWidget *parent = nullptr);
    ~TfrmInformacaoItemAA() override;

    bool bVenderProduto = false;
};
