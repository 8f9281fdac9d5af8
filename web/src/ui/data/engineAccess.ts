// The role shell's sync engine, as the data hooks reach it.
export { useOptionalSyncEngine, useSyncEngine } from '../../sync/SyncEngineProvider';
