// Shared with the other feature pages since it moved to the data hooks.
export { useFetchWhenEmpty } from '@/ui/data/useFetchWhenEmpty';
