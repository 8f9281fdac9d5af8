import { parseWhenUsed } from './parseWhenUsed';
import type {
  DeleteMemoryEntryAnswer,
  DeleteMemoryEntryVariables,
  MemoryForItemAnswer,
  MemoryForItemVariables,
  MyMemoryAccessAnswer,
  MyMemoryAccessVariables,
  PinMemoryEntryAnswer,
  PinMemoryEntryVariables,
  SaveMemoryEntryAnswer,
  SaveMemoryEntryVariables,
  SetMemoryEntryVisibilityAnswer,
  SetMemoryEntryVisibilityVariables,
} from '@/sync/answers.generated';

// School Memory, read from and written to the school's server (online only).
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const MEMORY_ENTRY_FIELDS = `
  fragment MemoryEntryFields on MemoryEntryView {
    id kind kindLabel title body excerpt tags result threadKey collected sourceModel
    occurredAt visibility pinned canEdit updatedAt
    author { model name }
    links { model id label }
    history { at byName title body }
  }
`;

export const MY_MEMORY_ACCESS = parseWhenUsed<MyMemoryAccessAnswer, MyMemoryAccessVariables>(`
  query MyMemoryAccess {
    myMemoryAccess { isAdmin isLead }
  }
`);

export const MEMORY_FOR_ITEM = parseWhenUsed<MemoryForItemAnswer, MemoryForItemVariables>(`
  query MemoryForItem($model: String!, $id: ID!) {
    memoryForItem(model: $model, id: $id) { key title note entries { ...MemoryEntryFields } }
  }
  ${MEMORY_ENTRY_FIELDS}
`);

export const SAVE_MEMORY_ENTRY = parseWhenUsed<SaveMemoryEntryAnswer, SaveMemoryEntryVariables>(`
  mutation SaveMemoryEntry($input: SaveMemoryEntryInput!) {
    saveMemoryEntry(input: $input) { ...MemoryEntryFields }
  }
  ${MEMORY_ENTRY_FIELDS}
`);

export const DELETE_MEMORY_ENTRY = parseWhenUsed<
  DeleteMemoryEntryAnswer,
  DeleteMemoryEntryVariables
>(`
  mutation DeleteMemoryEntry($id: ID!) {
    deleteMemoryEntry(id: $id)
  }
`);

export const PIN_MEMORY_ENTRY = parseWhenUsed<PinMemoryEntryAnswer, PinMemoryEntryVariables>(`
  mutation PinMemoryEntry($id: ID!, $pinned: Boolean!) {
    pinMemoryEntry(id: $id, pinned: $pinned) { ...MemoryEntryFields }
  }
  ${MEMORY_ENTRY_FIELDS}
`);

export const SET_MEMORY_ENTRY_VISIBILITY = parseWhenUsed<
  SetMemoryEntryVisibilityAnswer,
  SetMemoryEntryVisibilityVariables
>(`
  mutation SetMemoryEntryVisibility($id: ID!, $visibility: MemoryVisibility!) {
    setMemoryEntryVisibility(id: $id, visibility: $visibility) { ...MemoryEntryFields }
  }
  ${MEMORY_ENTRY_FIELDS}
`);
