// School oversight pieces more than one screen shows: the Control Room's item and cover-plan
// dialogs, "Assigned to you", and School Memory's form, entry, hint and button.
export { OpsItemDialog, type OpsItemDialogMode } from './OpsItemDialog';
export { AssignedToYou, ASSIGNED_POLL_MS } from './AssignedToYou';
export { CoverPlanDialog, type CoverPlanSource } from './CoverPlanDialog';
export { MemoryEntryDialog, splitTags } from './MemoryEntryDialog';
export { MemoryEntryView } from './MemoryEntryView';
export { MemoryForItemHint, HINT_ENTRIES } from './MemoryForItemHint';
export { SaveToMemoryButton } from './SaveToMemoryButton';
export { useMemoryAccess } from './useMemoryAccess';
export { usePolledRead } from './usePolledRead';
export * from './opsItemTypes';
export * from './coverPlanTypes';
export * from './memoryTypes';
