// The one save path of the teacher's own record: `UpdateTeacher`, the local record of the store
// `teachers`, and then the application store's teacher record, with what the save did not carry
// kept from the record held before.
import { useApolloClient } from '@apollo/client';
import { useCallback } from 'react';
import { UPDATE_TEACHER } from '../api/teacherSettingsDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { useLoadingLine } from '@/ui/kit/useLoadingLine';
import { useAppDispatch, useAppStore } from '@/ui/store/hooks';
import { setTeacher } from '@/ui/store/personSlices';
import type { StoredRecord } from '@/ui/store/records';
import { mergedTeacher } from '../teacherProfile';

export const TEACHERS_STORE = 'teachers';
export const SAVING_PROFILE_LINE = 'Saving profile…';

type Loose = Record<string, unknown>;

const hasId = (r: unknown): r is Loose =>
  !!r && typeof r === 'object' && (r as Loose).id !== undefined && (r as Loose).id !== null;

export function useTeacherSectionSave() {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const appStore = useAppStore();
  const { save } = useOfflineSave({ store: TEACHERS_STORE });
  const underLine = useLoadingLine();

  /** Saves the fields; resolves true once they are kept here or at the server. */
  const saveFields = useCallback(
    async (fields: Loose, success: string): Promise<boolean> => {
      const id = appStore.getState().teacher.teacher.id;
      if (id === undefined || id === null || id === '') return false;
      const result = await underLine(SAVING_PROFILE_LINE, () =>
        save({
          mutate: () =>
            mutateOrThrow(
              client,
              UPDATE_TEACHER,
              { input: { id, ...fields } },
              { fetchPolicy: 'no-cache' },
            ).then((data) => ({ data })),
          pickRecord: (data) => {
            const answer = data.updateTeacher;
            return hasId(answer) ? withoutTypenames(answer as Loose) : null;
          },
          localRecord: { id, ...fields },
          successMessage: success,
        }),
      );
      if (!result) return false;
      if (hasId(result)) {
        // Read again: the store may have moved on while the save ran.
        const held = appStore.getState().teacher.teacher as Loose;
        dispatch(setTeacher(mergedTeacher(held, result) as StoredRecord));
      }
      return true;
    },
    [appStore, client, dispatch, save, underLine],
  );

  return { saveFields };
}
