// The one save path of the school record's sections: the section's mutation, the local record
// of the store `school` (the store the administrator's engine sends to the server), and then
// the application store's school record.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback } from 'react';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { SCHOOL_STORE } from '@/ui/store/keepSchool';
import { useAppDispatch, useAppSelector } from '@/ui/store/hooks';
import type { StoredRecord } from '@/ui/store/records';
import { setSchool } from '@/ui/store/schoolSlice';
import { withoutApiKey } from '../apiKey';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { useSavingLine } from './useSavingLine';

type Loose = Record<string, unknown>;

export interface SectionSave {
  mutation: DocumentNode;
  /** The mutation's result field. */
  field: string;
  /** The section as sent, without the school id. */
  input: Loose;
  /** The local record's fields when they differ from the input; null: nothing offline. */
  local?: Loose | null;
  success: string;
}

const hasId = (r: unknown): r is Loose & { id: unknown } =>
  !!r && typeof r === 'object' && (r as Loose).id !== undefined && (r as Loose).id !== null;

export function useSchoolSectionSave() {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const schoolId = useAppSelector((s) => s.school.school.id) as string | undefined;
  const { save, isOnline } = useOfflineSave({ store: SCHOOL_STORE });
  const saving = useSavingLine();

  const saveSection = useCallback(
    async ({ mutation, field, input, local, success }: SectionSave): Promise<Loose | null> => {
      if (!schoolId) return null;
      const result = await saving(() =>
        save({
          mutate: () =>
            mutateOrThrow(
              client,
              mutation,
              { input: { id: schoolId, ...input } },
              { fetchPolicy: 'no-cache' },
            ).then((data) => ({ data })),
          pickRecord: (data) => {
            const answer = data[field];
            return hasId(answer) ? withoutApiKey(withoutTypenames(answer as Loose)) : null;
          },
          localRecord: local === null ? null : { id: schoolId, ...(local ?? input) },
          successMessage: success,
        }),
      );
      if (!hasId(result)) return null;
      dispatch(setSchool(result as StoredRecord));
      return result;
    },
    [client, dispatch, save, saving, schoolId],
  );

  return { saveSection, isOnline, schoolId: schoolId ?? null };
}
