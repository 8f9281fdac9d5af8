// The Classes page's server changes. Each answers the server's data, or throws an error
// carrying the server's message (or none).
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback } from 'react';
import {
  CREATE_CLASS_SECTION,
  DELETE_CLASS_SECTION,
  SET_CLASS_TEACHER,
  UPDATE_CLASS_SECTION,
} from '../api/studentDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';

type Data = Record<string, unknown>;

export class ServerRefusal extends Error {}

export function useSectionChanges() {
  const client = useApolloClient();
  const send = useCallback(
    async (mutation: DocumentNode, variables: Data, field: string): Promise<Data> => {
      let answer: Record<string, unknown>;
      try {
        answer = await mutateOrThrow(client, mutation, variables);
      } catch (err) {
        throw new ServerRefusal(err instanceof Error ? err.message : '');
      }
      const data = answer[field];
      if (!data || typeof data !== 'object') throw new ServerRefusal('');
      return data as Data;
    },
    [client],
  );
  return {
    addSection: (classId: string, section: string) =>
      send(CREATE_CLASS_SECTION, { input: { class: classId, section } }, 'createClassSection'),
    renameSection: (id: string, section: string) =>
      send(UPDATE_CLASS_SECTION, { input: { id, section } }, 'updateClassSection'),
    removeSection: (id: string) => send(DELETE_CLASS_SECTION, { id }, 'deleteClassSection'),
    setClassTeacher: (classSection: string, teacher: string | null) =>
      send(SET_CLASS_TEACHER, { classSection, teacher }, 'setClassTeacher'),
  };
}
