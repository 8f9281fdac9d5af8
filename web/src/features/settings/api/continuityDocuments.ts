import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ContinuityChecklistItemsAnswer,
  ContinuityChecklistItemsVariables,
  DeleteContinuityChecklistItemAnswer,
  DeleteContinuityChecklistItemVariables,
  SaveContinuityChecklistItemAnswer,
  SaveContinuityChecklistItemVariables,
} from '@/sync/answers.generated';

// School Continuity incidents read and written on the school's server (the staff screens), and
// the school's own checklist items for the settings panel.

export const CONTINUITY_CHECKLIST_ITEMS = parseWhenUsed<
  ContinuityChecklistItemsAnswer,
  ContinuityChecklistItemsVariables
>(`
  query ContinuityChecklistItems {
    continuityChecklistItems { id kind phase label order }
  }
`);

export const SAVE_CONTINUITY_CHECKLIST_ITEM = parseWhenUsed<
  SaveContinuityChecklistItemAnswer,
  SaveContinuityChecklistItemVariables
>(`
  mutation SaveContinuityChecklistItem($input: ContinuityChecklistItemInput!) {
    saveContinuityChecklistItem(input: $input) { id kind phase label order }
  }
`);

export const DELETE_CONTINUITY_CHECKLIST_ITEM = parseWhenUsed<
  DeleteContinuityChecklistItemAnswer,
  DeleteContinuityChecklistItemVariables
>(`
  mutation DeleteContinuityChecklistItem($id: ID!) {
    deleteContinuityChecklistItem(id: $id)
  }
`);
