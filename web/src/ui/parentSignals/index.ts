// Parents' read signals of items the school sends them, shared by the terminal reports and the
// announcements pages.
export { ParentSignalsPanel, signalsTitle } from './ParentSignalsPanel';
export { WhoHasSeenIt } from './WhoHasSeenIt';
export { useParentSignalsAccess } from './useParentSignalsAccess';
export * from './signalRows';
