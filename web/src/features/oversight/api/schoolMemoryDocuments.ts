import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { MEMORY_ENTRY_FIELDS } from '@/sync/operations/schoolMemoryDocuments';
import type {
  MemoryEntriesAnswer,
  MemoryEntriesVariables,
  MemoryTagsAnswer,
  MemoryTagsVariables,
  MemoryThreadAnswer,
  MemoryThreadVariables,
  MemoryThreadsAnswer,
  MemoryThreadsVariables,
} from '@/sync/answers.generated';

// School Memory, read from and written to the school's server (online only).

export const MEMORY_ENTRIES = parseWhenUsed<MemoryEntriesAnswer, MemoryEntriesVariables>(`
  query MemoryEntries($search: String, $kind: MemoryEntryKind, $tag: String, $limit: Int) {
    memoryEntries(search: $search, kind: $kind, tag: $tag, limit: $limit) {
      ...MemoryEntryFields
    }
  }
  ${MEMORY_ENTRY_FIELDS}
`);

export const MEMORY_TAGS = parseWhenUsed<MemoryTagsAnswer, MemoryTagsVariables>(`
  query MemoryTags {
    memoryTags
  }
`);

export const MEMORY_THREADS = parseWhenUsed<MemoryThreadsAnswer, MemoryThreadsVariables>(`
  query MemoryThreads {
    memoryThreads { key title count occurrences tried firstAt lastAt latestResult }
  }
`);

export const MEMORY_THREAD = parseWhenUsed<MemoryThreadAnswer, MemoryThreadVariables>(`
  query MemoryThread($key: String!) {
    memoryThread(key: $key) { key title note entries { ...MemoryEntryFields } }
  }
  ${MEMORY_ENTRY_FIELDS}
`);
