// The list pages' header and range filter.
export { Header, type HeaderProps, type ListView } from './Header';
export { RangeSlider, rangeSlider, type RangeSliderProps, type RangeValue } from './rangeSlider';
export { ListSearch, type ListSearchProps } from './ListSearch';
