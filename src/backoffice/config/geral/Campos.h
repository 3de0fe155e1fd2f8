#pragma once
// Builders of the fields and checks the pages of the general settings register.
#include "backoffice/config/geral/ConfigGeral.h"

#include <QSet>

#include <initializer_list>
#include <utility>

namespace ConfigGeral {

// Rows of a store table as (text, value) items: the query reads TEXTO and VALOR by :LOJ.
bool itensDaLoja(const QString &sql, int loja, QStringList &itens, QStringList &valores);
// The store's active payment methods and its stock departments, as combo items.
bool FinalizadoresDaLoja(int loja, QStringList &itens, QStringList &valores);
// The suggested delivery fee: "(NÃO SUGERIR TIPO DE PAGTO)" ("0"), then the store's fees by code,
// each shown by what it charges ("R$ 5,00 + 10%", "7%").
bool TaxasEntregaDaLoja(int loja, QStringList &itens, QStringList &valores);
QString TextoTaxaEntrega(bool trabValor, Currency valor, bool trabPercentual, Currency percentual);
bool DeptosEstoqueDaLoja(int loja, QStringList &itens, QStringList &valores);

} // namespace ConfigGeral

namespace ConfigGeral::Campos {

inline Campo marca(const char *controle, const char *chave, const QString &legenda, const QString &grupo = {})
{
    Campo c;
    c.controle = QString::fromLatin1(controle);
    c.chave = QString::fromLatin1(chave);
    c.legenda = legenda;
    c.tipo = Tipo::Marca;
    c.grupo = grupo;
    return c;
}

// A check box that stores other values than "S"/"N".
inline Campo marca(const char *controle, const char *chave, const QString &legenda, const char *sim, const char *nao,
                   const QString &grupo = {})
{
    Campo c = marca(controle, chave, legenda, grupo);
    c.sim = QString::fromLatin1(sim);
    c.nao = QString::fromLatin1(nao);
    return c;
}

inline Campo lista(const char *controle, const char *chave, const QString &legenda, QStringList itens,
                   QStringList valores = {}, const QString &grupo = {})
{
    Campo c = marca(controle, chave, legenda, grupo);
    c.tipo = Tipo::Lista;
    c.itens = std::move(itens);
    c.valores = std::move(valores);
    return c;
}

inline Campo texto(const char *controle, const char *chave, const QString &legenda, int maximo = 0, const QString &grupo = {},
                   Tipo tipo = Tipo::Texto)
{
    Campo c = marca(controle, chave, legenda, grupo);
    c.tipo = tipo;
    c.maximo = maximo;
    return c;
}

// An amount or a quantity of at most `caracteres` characters typed (its comma and two decimals
// among them).
inline Campo dinheiro(const char *controle, const char *chave, const QString &legenda, const QString &grupo = {},
                      int caracteres = 15)
{
    return texto(controle, chave, legenda, caracteres, grupo, Tipo::Dinheiro);
}

inline Campo inteiro(const char *controle, const char *chave, const QString &legenda, int minimo, int maximo,
                     const QString &grupo = {})
{
    Campo c = texto(controle, chave, legenda, 0, grupo, Tipo::Inteiro);
    c.minimo = minimo;
    c.maximo = maximo;
    return c;
}

// A whole number typed with at most `digitos` digits, whatever its highest value.
inline Campo comDigitos(Campo c, int digitos)
{
    c.digitos = digitos;
    return c;
}

inline Campo codigo(const char *controle, const char *chave, const QString &legenda, Consulta consulta, int maximo,
                    const QString &grupo = {})
{
    Campo c = texto(controle, chave, legenda, maximo, grupo, Tipo::Codigo);
    c.consulta = std::move(consulta);
    return c;
}

inline Campo pasta(const char *controle, const char *chave, const QString &legenda, const QString &grupo = {})
{
    return texto(controle, chave, legenda, 200, grupo, Tipo::Pasta);
}

// A button of a page: `aoClicar` acts on the edition.
inline Campo botao(const char *controle, const QString &legenda, std::function<void(Edicao &)> aoClicar, const QString &grupo = {})
{
    Campo c = marca(controle, "", legenda, grupo);
    c.chave.clear();
    c.tipo = Tipo::Botao;
    c.aoClicar = std::move(aoClicar);
    return c;
}

// A field locked until its "Habilitar Alteração" is pressed, and that button: it unlocks the field
// for the rest of the edition and is then disabled.
inline std::vector<Campo> comHabilitarAlteracao(const char *botaoControle, Campo c)
{
    const QString chave = c.chave;
    auto anterior = c.habilitado;
    c.habilitado = [chave, anterior](const Edicao &e) { return e.liberado(chave) && (!anterior || anterior(e)); };
    Campo b = botao(botaoControle, QStringLiteral("Habilitar Alteração"), [chave](Edicao &e) { e.liberar(chave); }, c.grupo);
    b.habilitado = [chave](const Edicao &e) { return !e.liberado(chave); };
    return {b, c};
}

// Enabled while the key's check box is checked.
inline std::function<bool(const Edicao &)> quando(const char *chave)
{
    const QString k = QString::fromLatin1(chave);
    return [k](const Edicao &e) { return e.marcado(k); };
}

inline Campo comRegra(Campo c, std::function<bool(const Edicao &)> habilitado)
{
    c.habilitado = std::move(habilitado);
    return c;
}

// Shown while this holds.
inline Campo comVisivel(Campo c, std::function<bool(const Edicao &)> visivel)
{
    c.visivel = std::move(visivel);
    return c;
}

// The unit shown after the control ("segundos"), apart from its caption.
inline Campo comSufixo(Campo c, const QString &sufixo)
{
    c.sufixo = sufixo;
    return c;
}

// A field the head office owns while the store is synchronised with it.
inline Campo doEscritorio(Campo c)
{
    c.doEscritorio = true;
    return c;
}

// A field the head office sends with the configuration: locked while the store's configuration is
// synchronised from it (the deciphered CFG_SINCCONFIGURACAO, read each time the page is shown).
inline Campo daConfiguracao(Campo c)
{
    auto anterior = c.habilitado;
    c.habilitado = [anterior](const Edicao &e) { return !configuracaoSincronizada(e) && (!anterior || anterior(e)); };
    return c;
}

// The help line of every listed control that has none yet, in the screen's manner: "Indica se" for
// a check box, "Selecione" for a combo, "Informe" for an edit.
inline void comAjuda(Pagina &p, const QSet<QString> &controles)
{
    for (Campo &c : p.campos) {
        if (!c.ajuda.isEmpty() || !controles.contains(c.controle))
            continue;
        QString l = c.legenda.trimmed();
        if (l.endsWith(QLatin1Char('.')) || l.endsWith(QLatin1Char(':')))
            l.chop(1);
        if (c.tipo == Tipo::Marca)
            c.ajuda = QStringLiteral(" Indica se irá ") + l.left(1).toLower() + l.mid(1) + QStringLiteral(".");
        else if (c.tipo == Tipo::Lista)
            c.ajuda = QStringLiteral(" Selecione: ") + l + QStringLiteral(".");
        else
            c.ajuda = QStringLiteral(" Informe: ") + l + QStringLiteral(".");
    }
}

// Help lines worded by hand: (control, text), each text shown as it stands.
inline void comAjudas(Pagina &p, std::initializer_list<std::pair<const char *, const char *>> textos)
{
    for (const auto &[controle, texto] : textos)
        for (Campo &c : p.campos)
            if (c.controle == QLatin1String(controle))
                c.ajuda = QString::fromUtf8(texto);
}

inline Verificacao checagem(int ordem, const char *pagina, const char *controle,
                            std::function<std::optional<Recusa>(const Edicao &, const Contexto &)> falha)
{
    return {ordem, QString::fromLatin1(pagina), QString::fromLatin1(controle), std::move(falha)};
}

inline std::optional<Recusa> recusa(const QString &mensagem, const QString &controle = {})
{
    return Recusa{mensagem, controle};
}

inline bool vazio(const QString &v) { return v.trimmed().isEmpty(); }

// A folder the checks accept: it exists (the context's test, or the file system's).
bool pastaExiste(const Contexto &ctx, const QString &pasta);

} // namespace ConfigGeral::Campos
