// The parents with an account who may hear about a student: the VERIFIED links, asked of the
// server each time, one entry per distinct parent of this student.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { GET_PARENT_STUDENT_LINKS } from '../../sync/operations/parentDocuments';

export interface LinkedParent {
  id: string;
  name: string;
}

type Link = {
  parent?: { id?: string | null; name?: string | null } | null;
  student?: { id?: string | null } | null;
};

export function linkedParentsOf(links: readonly Link[], studentId: string): LinkedParent[] {
  const seen = new Map<string, LinkedParent>();
  for (const link of links) {
    const parent = link.parent;
    if (!parent?.id || link.student?.id !== studentId || seen.has(parent.id)) continue;
    seen.set(parent.id, { id: parent.id, name: (parent.name ?? '').trim() || 'Parent' });
  }
  return [...seen.values()];
}

export function useLinkedParents(studentId: string | null | undefined, enabled = true) {
  const client = useApolloClient();
  const [state, setState] = useState<{ parents: LinkedParent[]; loading: boolean }>({
    parents: [],
    loading: false,
  });
  useEffect(() => {
    if (!studentId || !enabled) return;
    let live = true;
    setState((s) => ({ ...s, loading: true }));
    client
      .query<{ parentStudentLinks?: Link[] }>({
        query: GET_PARENT_STUDENT_LINKS,
        variables: { status: 'VERIFIED' },
        fetchPolicy: 'network-only',
      })
      .then(
        (answer) => linkedParentsOf(answer.data?.parentStudentLinks ?? [], studentId),
        (err: unknown) => {
          console.warn('[useLinkedParents] links could not be read:', err);
          return [] as LinkedParent[];
        },
      )
      .then((parents) => {
        if (live) setState({ parents, loading: false });
      });
    return () => {
      live = false;
    };
  }, [client, studentId, enabled]);
  return state;
}
