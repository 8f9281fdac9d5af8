import type { DocumentNode } from 'graphql';
import type { StoredRecord } from '@/ui/store/records';

/** What the wizard hands every step. */
export interface StepProps {
  school: StoredRecord;
  save: (
    mutation: DocumentNode,
    field: string,
    input: Record<string, unknown>,
  ) => Promise<StoredRecord | null>;
  running: boolean;
  /** The step was saved: the wizard moves on. */
  onSaved: () => void;
}
