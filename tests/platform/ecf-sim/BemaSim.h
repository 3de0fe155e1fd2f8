// Test fixture: loads the Bematech stand-in library from MENDRO_PLATFORM_DIR and drives it
// through its C entry points, each test on a new printer in its own folder.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

class BemaSim : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads (again) the library; false with a failure recorded when it cannot.
    bool carregar();
    void descarregar();
    void *funcao(const char *nome);

    // Entry points by their argument shapes.
    int chamar(const char *nome);
    int chamar(const char *nome, const char *a);
    int chamar(const char *nome, const char *a, const char *b);
    int chamar(const char *nome, const char *a, const char *b, const char *c);
    int chamar(const char *nome, const char *a, const char *b, const char *c, const char *d);
    int vender(const char *codigo, const char *descricao, const char *aliquota, const char *preco,
               const char *quantidade, const char *desconto = "0,00");
    int controle(const char *chave, const char *valor);
    // A text query into a buffer of `largura` blanks; the buffer as the library left it.
    std::string ler(const char *nome, int largura, int *codigo = nullptr);
    void status(int &ack, int &st1, int &st2);

    QString bobina() const;
    QString pasta() const { return dir_->path(); }

    // Opens a coupon, sells one item of 10,00 at rate 01, pays it in cash and closes it.
    void cupomSimples();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    void *lib_ = nullptr;
};
