import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CreateSessionAnswer,
  CreateSessionVariables,
  CreateTermAnswer,
  CreateTermVariables,
  DeleteSessionAnswer,
  DeleteSessionVariables,
  DeleteTermAnswer,
  DeleteTermVariables,
  GetSessionsAnswer,
  GetSessionsVariables,
  SessionUpdateAnswer,
  SessionUpdateVariables,
  TermUpdateAnswer,
  TermUpdateVariables,
} from '@/sync/answers.generated';

// The session manager's reads and writes: sessions, their terms with holidays and CASS
// components.

const TERM_FIELDS = `
  id
  name
  start
  end
  holidays { id title startDate endDate }
  cass { id name percentage dueDate }
  session { id }
`;

const SESSION_FIELDS = `
  id
  year
  description
  isActive
  currentTerm
  noOfTerms
  terms { ${TERM_FIELDS} }
`;

/**
 * The session manager's list: the plain read `GetSessions` with each component's due date as
 * well, so a term saved from this list keeps the due dates it has.
 */
export const GET_SESSIONS = parseWhenUsed<GetSessionsAnswer, GetSessionsVariables>(`
  query GetSessions($input: SessionQueryInput) {
    sessions(input: $input) { items { ${SESSION_FIELDS} } total page limit }
  }
`);

export const CREATE_SESSION = parseWhenUsed<CreateSessionAnswer, CreateSessionVariables>(`
  mutation CreateSession($input: CreateSessionInput!) {
    createSession(input: $input) { ${SESSION_FIELDS} }
  }
`);

export const SESSION_UPDATE = parseWhenUsed<SessionUpdateAnswer, SessionUpdateVariables>(`
  mutation SessionUpdate($input: SessionUpdateInput!) {
    sessionUpdate(input: $input) { ${SESSION_FIELDS} }
  }
`);

export const DELETE_SESSION = parseWhenUsed<DeleteSessionAnswer, DeleteSessionVariables>(`
  mutation DeleteSession($id: ID!) {
    deleteSession(id: $id) { success message id }
  }
`);

export const CREATE_TERM = parseWhenUsed<CreateTermAnswer, CreateTermVariables>(`
  mutation CreateTerm($input: CreateTermInput!) {
    createTerm(input: $input) { ${TERM_FIELDS} }
  }
`);

export const TERM_UPDATE = parseWhenUsed<TermUpdateAnswer, TermUpdateVariables>(`
  mutation TermUpdate($input: TermUpdateInput!) {
    termUpdate(input: $input) { ${TERM_FIELDS} }
  }
`);

export const DELETE_TERM = parseWhenUsed<DeleteTermAnswer, DeleteTermVariables>(`
  mutation DeleteTerm($id: ID!) {
    deleteTerm(id: $id) { success message id }
  }
`);
