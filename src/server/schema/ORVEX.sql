-- ORVEX: the product's own configuration, users, rights and the role password.
-- The session hand-over table ORVEX.ORVEX_SESSION is private to each connection and is created
-- by the server when the connection opens, not here.

CREATE TABLE ORVEX.CONFIG_ORVEX (
  ID_CONFIG NUMBER(4) DEFAULT 1 NOT NULL,
  PLANO_CONTAS_UNIFICADO NUMBER(1) DEFAULT 0,
  UTILIZA_REQUISICAO_FUNCIONARIO NUMBER(1) DEFAULT 0,
  PRIMARY KEY (ID_CONFIG)
);

-- Database users; ALL_USERS shows them.
CREATE TABLE ORVEX.USUARIO (
  USERNAME VARCHAR2(30) NOT NULL,
  USER_ID NUMBER(10) NOT NULL,
  CREATED DATE,
  PRIMARY KEY (USERNAME)
);

CREATE UNIQUE INDEX UK_USUARIO_ID ON ORVEX.USUARIO (USER_ID);

-- Password hashes (Argon2id) of users and roles. Sessions of ordinary users cannot read it.
CREATE TABLE ORVEX.SENHA (
  TIPO CHAR(1) NOT NULL,
  NOME VARCHAR2(30) NOT NULL,
  HASH VARCHAR2(256) NOT NULL,
  PRIMARY KEY (TIPO, NOME)
);

-- Rights of users on forms: ACAO 'print' on NOME_FORM 'F_Vale_Funcionario', or '*' for any.
CREATE TABLE ORVEX.DIREITO_USUARIO (
  USERNAME VARCHAR2(30) NOT NULL,
  NOME_FORM VARCHAR2(100) NOT NULL,
  ACAO VARCHAR2(30) NOT NULL,
  PRIMARY KEY (USERNAME, NOME_FORM, ACAO)
);

-- Grants: PRIVILEGIO SELECT, INSERT, UPDATE or DELETE on a table, view or sequence, EXECUTE on
-- a routine (qualified names in upper case), to a user, to the role ORVEX_USER or to PUBLIC.
-- Sessions of ordinary users cannot read it.
CREATE TABLE ORVEX.PRIVILEGIO (
  GRANTEE VARCHAR2(30) NOT NULL,
  OBJETO VARCHAR2(100) NOT NULL,
  PRIVILEGIO VARCHAR2(10) NOT NULL,
  PRIMARY KEY (GRANTEE, OBJETO, PRIVILEGIO)
);

CREATE VIEW ALL_USERS AS SELECT USERNAME, USER_ID, CREATED FROM ORVEX.USUARIO;
