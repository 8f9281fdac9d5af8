// The context of a server list read again after a change: the read is always sent anew, never
// answered by an identical read still on its way, which left before the change and lacks it.
export const FRESH_READ = { queryDeduplication: false } as const;
