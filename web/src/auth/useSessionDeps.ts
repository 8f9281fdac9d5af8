import { useState } from 'react';
import { pageSessionDeps } from './pageSession';
import type { SessionDeps } from './sessionDeps';
import { createContext, useContext } from 'react';

/** Tests give their own database, storages and timer; the page uses its own. */
export const SessionDepsContext = createContext<SessionDeps | null>(null);

export function useSessionDeps(): SessionDeps {
  const given = useContext(SessionDepsContext);
  const [own] = useState(() => (given ? null : pageSessionDeps()));
  return given ?? own!;
}
