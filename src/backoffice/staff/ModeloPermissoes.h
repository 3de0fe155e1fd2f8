#pragma once
// The permission grid of a user or a profile on one store: one row per screen with its level,
// kept in memory with the pending changes until the screen writes them. Column 0 "Módulos do
// Sistema" (the screen's name), column 1 "Tipo de Acesso" (the level's text; edited as 0, 1 or 2).
#include "backoffice/staff/RegrasUsuarios.h"

#include <QAbstractTableModel>

class TMDDatabase;

class ModeloPermissoes : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A user's own rows on the store, plus a row at level 0 for each screen without one. False
    // (with "Não existem módulos cadastrados.") when no screen is registered.
    bool carregarUsuario(TMDDatabase &db, int loja, const QString &usuario);
    // A profile's rows; a profile without rows gets one row per screen at level 0.
    // `semLinhas` tells which happened. False when no screen is registered.
    bool carregarPerfil(TMDDatabase &db, int loja, int perfil, bool *semLinhas = nullptr);
    // Replaces the rows with another profile's levels (nothing written).
    void importar(const QVector<RegrasUsuarios::Nivel> &niveis);
    void fechar();
    bool aberto() const { return m_aberto; }

    void definirTodos(int nivel);
    bool definirNivel(int linha, int nivel);
    int nivel(int linha) const { return m_linhas.value(linha).nivel; }
    int linhaDoForm(const QString &form) const;
    QVector<RegrasUsuarios::Nivel> niveis() const;

    // Writes a user's rows on the store inside the main transaction the caller opened: new rows
    // inserted, changed levels updated. False on a refused statement.
    bool gravarUsuario(TMDDatabase &db, int loja, const QString &usuario);
    // Makes the profile's rows on the store exactly the grid's, inside the caller's transaction.
    bool gravarPerfil(TMDDatabase &db, int loja, int perfil);

    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &i, int role) const override;
    bool setData(const QModelIndex &i, const QVariant &v, int role) override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;

private:
    // After a save: every row stored with the level it shows.
    void marcarGravadas();
    struct Linha
    {
        QString form, descricao;
        int nivel = 0, original = 0;
        bool nova = false;
    };
    QVector<Linha> m_linhas;
    bool m_aberto = false;
    bool programas(TMDDatabase &db, QVector<Linha> &todos);
    void ordenar();
};
