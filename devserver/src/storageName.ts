/** The administrator syncs the school record as "school", the teacher as "schools": one table. */
export function storageName(store: string): string {
  return store === 'school' ? 'schools' : store;
}
